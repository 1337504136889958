/*
 * Evaluates keyframed curves. The constructor and AddKey keep the keys ordered by time, which the
 * binary search in Evaluate relies on. Evaluate first brings an outside time into the key range,
 * then finds the two keys around it and blends their values and slopes.
 */
#include "engine/media/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Maps a time outside [start, end] into it, by the wrap mode of that side.
float Wrap(float time, float start, float end, WrapMode mode) {
    const float length = end - start;
    // A range of no length must stop here: fmod by zero would give NaN.
    if (mode == WrapMode::Clamp || length <= 0) return std::clamp(time, start, end);
    // PingPong has a period of twice the length. With keys from 0 to 2, time 3 gives offset 3,
    // mirrored below to 4 - 3 = 1.
    float offset = std::fmod(time - start, mode == WrapMode::Loop ? length : 2 * length);
    // fmod keeps the sign of its first argument, so times before the start need one period added:
    // looping over 0 to 2, -0.5 becomes 1.5.
    if (offset < 0) offset += mode == WrapMode::Loop ? length : 2 * length;
    if (mode == WrapMode::PingPong && offset > length) offset = 2 * length - offset;
    return start + offset;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

void AnimationCurve::AddKey(Keyframe key) {
    // A key goes after those of equal time, the same order the stable sort keeps.
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start)
        time = Wrap(time, start, end, preWrap);
    else if (time > end)
        time = Wrap(time, start, end, postWrap);

    // The segment [a, b] holding the time.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when the time is exactly the last key's, as after clamping.
    if (after == keys_.end()) return keys_.back().value;
    if (after == keys_.begin()) return keys_.front().value;
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Must come before the blend, where an infinite slope would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. For Linear(0,
    // 0, 2, 4) at time 1, s is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return {{t0, value, 0, 0}, {t1, value, 0, 0}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

}  // namespace engine
