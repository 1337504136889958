#pragma once
// The loudness measure the synthesiser levels by and the tests check: the RMS of the loudest
// 50 ms window (windows overlap by half), in dB below full scale.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace synth {

inline float LoudestWindowDb(std::span<const float> samples, int sampleRate) {
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / 20));
    const std::size_t step = std::max<std::size_t>(1, window / 2);
    double loudest = 0;
    for (std::size_t start = 0; start < samples.size(); start += step) {
        const std::size_t end = std::min(samples.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
        loudest = std::max(loudest, sum / double(window));
        if (end == samples.size()) break;
    }
    return loudest > 0 ? float(10 * std::log10(loudest)) : -200.f;
}

inline float PeakDb(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak > 0 ? 20 * std::log10(peak) : -200.f;
}

}  // namespace synth
