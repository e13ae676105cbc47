#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace Engine {

// How a curve continues before its first key and after its last one. Clamp and Once hold the end
// value; Loop repeats the keyed span; PingPong plays it back and forth.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A float function of time given by keys kept sorted by time. Between two keys it is the cubic
// Hermite spline of their values and tangents, or, when the left key's out weight or the right key's
// in weight is switched on, the cubic Bezier those weights describe. No keys evaluate to 0; one key
// evaluates to its value everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: eases in and out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Key by index; throws System::IndexOutOfRangeException for a bad index.
    const Keyframe& operator[](int index) const;

    // Inserts a key and answers its index, or -1 (nothing added) when a key already has that time.
    // The time-and-value form gives the key smooth tangents from its neighbours (flat at the ends).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and answers its new index. When another key has the new time the
    // old time is kept. A bad index logs an error and answers -1.
    int MoveKey(int index, const Keyframe& key);
    // A bad index logs an error and changes nothing.
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float EvaluateSegment(const Keyframe& left, const Keyframe& right, float time) const;
    int IndexOfTime(float time) const;
    int Insert(const Keyframe& key);
    void SmoothTangentsAt(int index);

    std::vector<Keyframe> keys_;
};

}  // namespace Engine
