/*
 * Evaluates and edits a curve held as a time-sorted vector of keys. Evaluate wraps or clamps the
 * time, finds the enclosing pair of keys by binary search and passes it to EvaluateSegment, which
 * uses a Hermite polynomial or, with weights, a Bezier whose parameter SolveBezierTime finds.
 * Edits go through Insert, which keeps the order the search relies on. AddKey and MoveKey also
 * refuse a time that another key holds, while SetKeys lets equal times through.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "runtime/Exceptions.h"

namespace Engine {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Bezier through p0..p3 at u, and its derivative.
float Bezier(float p0, float p1, float p2, float p3, float u) {
    float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

float BezierSlope(float p0, float p1, float p2, float p3, float u) {
    float v = 1.0f - u;
    return 3.0f * (v * v * (p1 - p0) + 2.0f * v * u * (p2 - p1) + u * u * (p3 - p2));
}

// The parameter u at which the Bezier's time coordinate reaches s. The time coordinate rises
// monotonically for weights in [0, 1], so Newton steps kept inside a shrinking bracket converge.
float SolveBezierTime(float x1, float x2, float s) {
    // The root stays between lo and hi. Starting at s is exact when x1 is 1/3 and x2 is 2/3,
    // because the time coordinate then equals u.
    float lo = 0.0f, hi = 1.0f, u = s;
    for (int i = 0; i < 32; ++i) {
        float error = Bezier(0.0f, x1, x2, 1.0f, u) - s;
        if (std::fabs(error) < 1e-7f) break;
        if (error > 0.0f) {
            hi = u;
        } else {
            lo = u;
        }
        float slope = BezierSlope(0.0f, x1, x2, 1.0f, u);
        // A flat slope would divide by zero. lo - 1 lies outside the bracket on purpose, so the
        // next line halves the bracket instead.
        float next = slope != 0.0f ? u - error / slope : lo - 1.0f;
        u = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
    }
    return u;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), Earlier);
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope below a division by zero.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // From (0, 1) to (2, 5) the slope is 2. With that slope on both inner tangents the cubic
    // reduces to a straight line.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length()) throw System::IndexOutOfRangeException();
    return keys_[static_cast<std::size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // A NaN time fails every comparison below, so it is answered here with the first value.
    if (keys_.size() == 1 || std::isnan(time)) return first.value;

    float span = last.time - first.time;
    // Strict comparisons: a time exactly on the first or last key is not wrapped, so Loop still
    // reaches the last value at the end of the first pass.
    if (time < first.time || time > last.time) {
        WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        // With keys from 0 to 4, time 5 becomes 1 under Loop and 3 under PingPong. A zero span or
        // infinite time cannot be wrapped and holds an end value instead.
        if (span > 0.0f && std::isfinite(time) && mode == WrapMode::Loop) {
            time = first.time + Mathf::Repeat(time - first.time, span);
        } else if (span > 0.0f && std::isfinite(time) && mode == WrapMode::PingPong) {
            time = first.time + Mathf::PingPong(time - first.time, span);
        } else {
            return time < first.time ? first.value : last.value;
        }
    }
    // Wrapping can land on the last key, as PingPong does at its turning point. Returning here
    // also guarantees that the search below finds a key to the right.
    if (time >= last.time) return last.value;

    // The segment with left.time <= time < right.time.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    if (right == keys_.begin()) return first.value;
    return EvaluateSegment(*(right - 1), *right, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& left, const Keyframe& right, float time) const {
    float dx = right.time - left.time;
    // Keys with equal times have no duration to divide by; this also catches NaN.
    if (!(dx > 0.0f)) return left.value;
    if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) return left.value;  // a step
    float s = (time - left.time) / dx;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the
    // segment's duration. A slope of 2 over 3 time units gives 6.
    float m0 = left.outTangent * dx;
    float m1 = right.inTangent * dx;

    bool outWeighted = HasWeight(left.weightedMode, WeightedMode::Out);
    bool inWeighted = HasWeight(right.weightedMode, WeightedMode::In);
    if (!outWeighted && !inWeighted) {
        float s2 = s * s;
        float s3 = s2 * s;
        // The cubic Hermite basis: s = 0 gives left.value, s = 1 gives right.value, and m0 and m1
        // are the slopes there.
        return (2.0f * s3 - 3.0f * s2 + 1.0f) * left.value + (s3 - 2.0f * s2 + s) * m0 + (s3 - s2) * m1 +
               (-2.0f * s3 + 3.0f * s2) * right.value;
    }
    // A side without a weight uses 1/3, the handle length at which a Bezier matches the Hermite
    // form. Clamping to [0, 1] keeps time monotonic, as SolveBezierTime requires.
    float w1 = outWeighted ? Mathf::Clamp01(left.outWeight) : Keyframe::kDefaultWeight;
    float w2 = inWeighted ? Mathf::Clamp01(right.inWeight) : Keyframe::kDefaultWeight;
    // The handles sit at times w1 and 1 - w2 within the segment. The curve is parametric, so u
    // must be solved from the time before the value can be read.
    float u = SolveBezierTime(w1, 1.0f - w2, s);
    return Bezier(left.value, left.value + w1 * m0, right.value - w2 * m1, right.value, u);
}

int AnimationCurve::IndexOfTime(float time) const {
    // Exact comparison: times that differ by the smallest float step count as different keys. With
    // duplicates the first index is answered.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].time == time) return static_cast<int>(i);
    }
    return -1;
}

int AnimationCurve::Insert(const Keyframe& key) {
    // Finds the first key later than the new one, so the new key goes after any with an equal
    // time.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, Earlier);
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::SmoothTangentsAt(int index) {
    Keyframe& key = keys_[static_cast<std::size_t>(index)];
    float slope = 0.0f;
    // A key at either end lacks a neighbour on one side and keeps slope 0. Between (0, 0) and (2,
    // 4) the slope is 2, whatever the key's own value.
    if (index > 0 && index + 1 < length()) {
        const Keyframe& previous = keys_[static_cast<std::size_t>(index - 1)];
        const Keyframe& next = keys_[static_cast<std::size_t>(index + 1)];
        slope = (next.value - previous.value) / (next.time - previous.time);
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key's tangents are set; its neighbours keep theirs.
    if (index >= 0) SmoothTangentsAt(index);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // NaN is neither earlier nor later than another time, so storing it would break the sorted
    // order.
    if (std::isnan(key.time) || IndexOfTime(key.time) >= 0) return -1;
    return Insert(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        Debug::LogError(fmt::format("AnimationCurve.MoveKey: index {} is out of bounds ({} keys)", index, length()));
        return -1;
    }
    Keyframe moved = key;
    int existing = IndexOfTime(moved.time);
    // A NaN time is treated like a taken one: the key keeps its old time but still gets the new
    // value and tangents.
    if ((existing >= 0 && existing != index) || std::isnan(moved.time)) {
        moved.time = keys_[static_cast<std::size_t>(index)].time;
    }
    // Erased before inserting, so the answered index counts the remaining keys. With times 0, 1
    // and 2, moving key 0 to 1.5 answers 1.
    keys_.erase(keys_.begin() + index);
    return Insert(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Debug::LogError(fmt::format("AnimationCurve.RemoveKey: index {} is out of bounds ({} keys)", index, length()));
        return;
    }
    keys_.erase(keys_.begin() + index);
}

}  // namespace Engine
