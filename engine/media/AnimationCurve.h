#pragma once
// A curve of values over time, as designers draw them: keyframes with a value and the slope
// on either side, joined by cubic Hermite segments. Outside its keys the curve is clamped,
// repeated or mirrored, so an idle wobble can be evaluated at any time and loop seamlessly.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value per second)
    float outTangent = 0;  // slope leaving it; an infinite slope holds the value (a step)
};

enum class WrapMode {
    Clamp,     // the first or last key's value
    Loop,      // the keys repeat
    PingPong,  // the keys play forwards, then backwards
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys; a single key's value everywhere.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    WrapMode preWrap = WrapMode::Clamp;   // before the first key
    WrapMode postWrap = WrapMode::Clamp;  // after the last key

    // Ready-made shapes.
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat at both ends

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
