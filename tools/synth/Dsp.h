#pragma once
// The synthesiser's building blocks: a sample buffer, deterministic noise, envelopes, a few
// voices (sine glides, FM bells, soft pads), filters and a small room reverb. Everything is
// plain arithmetic on doubles, so the same build writes the same files every time.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double kTau = 6.283185307179586;

inline double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// xorshift64*: a fixed sequence for a fixed seed, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t NextBits() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Next01() { return double(NextBits() >> 11) * (1.0 / 9007199254740992.0); }
    double NextSigned() { return Next01() * 2 - 1; }
    int NextInt(int count) { return int(Next01() * count) % count; }

private:
    std::uint64_t state_;
};

struct Buffer {
    int rate;
    std::vector<float> samples;

    Buffer(int sampleRate, double seconds)
        : rate(sampleRate), samples(std::size_t(std::llround(seconds * sampleRate)), 0.f) {}
    double seconds() const { return double(samples.size()) / rate; }

    // Adds voice(t) for t from 0 to `duration` seconds, starting at `start`. The last 5 ms
    // taper to silence: a voice cut while still sounding would click.
    template <class Voice>
    void Render(double start, double duration, Voice&& voice) {
        constexpr double kTaper = 0.005;
        const long first = std::max(0L, long(std::ceil(start * rate)));
        const long last = std::min(long(samples.size()), long((start + duration) * rate));
        for (long i = first; i < last; ++i) {
            const double t = i / double(rate) - start;
            const double taper = std::min(1.0, (duration - t) / kTaper);
            samples[std::size_t(i)] += float(taper * voice(t));
        }
    }
};

// A quick rise (a quarter sine, no click) and an exponential fall with time constant `decay`.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return std::sin(t / attack * kTau / 4);
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, and falls over `release` before `length` ends.
inline double Swell(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0;
    const double in = t < attack ? 0.5 - 0.5 * std::cos(t / attack * kTau / 2) : 1.0;
    const double left = length - t;
    const double out = left < release ? 0.5 - 0.5 * std::cos(left / release * kTau / 2) : 1.0;
    return in * out;
}

// A sine whose pitch glides exponentially from `from` to `to` Hz over `glide` seconds.
inline void AddGlide(Buffer& b, double start, double length, double from, double to, double glide,
                     double amp, double attack, double decay) {
    double phase = 0;
    const double step = 1.0 / b.rate;
    b.Render(start, length, [&](double t) {
        const double k = std::min(1.0, t / glide);
        const double f = from * std::pow(to / from, k);
        phase += kTau * f * step;
        return amp * Pluck(t, attack, decay) * std::sin(phase);
    });
}

// Two-operator FM: a bell when `ratio` is not a whole number, an electric piano when it is 1.
// The brightness (modulation index) fades faster than the note.
struct Bell {
    double ratio = 3.5;
    double index = 2.0;
    double indexDecay = 0.15;
    double attack = 0.003;
    double decay = 0.4;
};
inline void AddBell(Buffer& b, double start, double length, double freq, double amp,
                    const Bell& bell) {
    b.Render(start, length, [&](double t) {
        const double index = bell.index * std::exp(-t / bell.indexDecay);
        const double mod = index * std::sin(kTau * freq * bell.ratio * t);
        return amp * Pluck(t, bell.attack, bell.decay) * std::sin(kTau * freq * t + mod);
    });
}

// A soft pad note: three slightly detuned sines with a little second and third harmonic.
inline void AddPad(Buffer& b, double start, double length, double freq, double amp, double attack,
                   double release) {
    b.Render(start, length, [&](double t) {
        const double env = Swell(t, length, attack, release);
        double v = 0;
        for (double detune : {-0.004, 0.0, 0.0045}) {
            const double f = freq * (1 + detune);
            v += std::sin(kTau * f * t) + 0.18 * std::sin(kTau * 2 * f * t + 0.7) +
                 0.06 * std::sin(kTau * 3 * f * t + 1.3);
        }
        return amp * env * v / 3.7;
    });
}

// One-pole filters for shaping noise.
class LowPass {
public:
    LowPass(double cutoff, int rate) : k_(1 - std::exp(-kTau * cutoff / rate)) {}
    double operator()(double x) { return y_ += k_ * (x - y_); }

private:
    double k_, y_ = 0;
};

// Band-passed noise with an envelope given as a function of time.
template <class Envelope>
void AddNoise(Buffer& b, Random& random, double start, double length, double low, double high,
              double amp, Envelope&& envelope) {
    LowPass lowBand(low, b.rate), highBand(high, b.rate);
    b.Render(start, length, [&](double t) {
        const double n = random.NextSigned();
        const double band = highBand(n) - lowBand(n);
        return amp * envelope(t) * band;
    });
}

// A small room: four combs in parallel and two allpasses in series (the classic arrangement).
// `wet` is the share of the reverberated signal added to the dry one.
inline void AddRoom(Buffer& b, double wet, double size = 0.84, double damping = 0.3) {
    const double scale = b.rate / 44100.0;
    const int combLengths[] = {1557, 1617, 1491, 1422};
    const int allpassLengths[] = {556, 441};
    std::vector<std::vector<double>> combs, allpasses;
    for (int n : combLengths) combs.emplace_back(std::size_t(std::max(1.0, n * scale)), 0.0);
    for (int n : allpassLengths) allpasses.emplace_back(std::size_t(std::max(1.0, n * scale)), 0.0);
    std::vector<std::size_t> combAt(combs.size(), 0), allpassAt(allpasses.size(), 0);
    std::vector<double> combLow(combs.size(), 0.0);
    for (float& sample : b.samples) {
        const double input = sample * 0.25;
        double out = 0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            double& cell = combs[c][combAt[c]];
            out += cell;
            combLow[c] = cell * (1 - damping) + combLow[c] * damping;
            cell = input + combLow[c] * size;
            combAt[c] = (combAt[c] + 1) % combs[c].size();
        }
        for (std::size_t a = 0; a < allpasses.size(); ++a) {
            double& cell = allpasses[a][allpassAt[a]];
            const double delayed = cell;
            cell = out + delayed * 0.5;
            out = delayed - out;
            allpassAt[a] = (allpassAt[a] + 1) % allpasses[a].size();
        }
        sample = float(sample + wet * out);
    }
}

// Fades the first `in` and last `out` seconds, so no sound starts or ends with a click.
inline void FadeEdges(Buffer& b, double in, double out) {
    const std::size_t n = b.samples.size();
    const std::size_t inFrames = std::min(n, std::size_t(in * b.rate));
    const std::size_t outFrames = std::min(n, std::size_t(out * b.rate));
    for (std::size_t i = 0; i < inFrames; ++i) b.samples[i] *= float(double(i) / inFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double k = double(i) / outFrames;
        b.samples[n - 1 - i] *= float(k * k);
    }
}

}  // namespace synth
