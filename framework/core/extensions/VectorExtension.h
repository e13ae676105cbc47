/*
 * Small vector helpers that take their arguments by value and return a new vector, so the caller's
 * vector changes only if the result is assigned back. Where a two-part and a three-part vector
 * meet, the result has the type of the first argument, except in the Translate that takes a
 * Vector2 and three deltas. They share no state and can be chained freely.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Modules::General::VectorExtension {

using Engine::Vector2;
using Engine::Vector3;

// Drops z; ToVector3 puts 0 there, so a trip through both loses the depth.
inline Vector2 ToVector2(Vector3 vec3) { return {vec3.x, vec3.y}; }
inline Vector3 ToVector3(Vector2 vec2) { return {vec2.x, vec2.y, 0.0f}; }

// A Vector2 operand has no z, so the first vector's z passes through unchanged; in the overload
// below the z of vec3 is ignored.
inline Vector3 Add(Vector3 thisVector, Vector2 vec2) { return {thisVector.x + vec2.x, thisVector.y + vec2.y, thisVector.z}; }
inline Vector2 Add(Vector2 thisVector, Vector3 vec3) { return {thisVector.x + vec3.x, thisVector.y + vec3.y}; }
inline Vector3 Sub(Vector3 thisVector, Vector2 vec2) { return {thisVector.x - vec2.x, thisVector.y - vec2.y, thisVector.z}; }
inline Vector2 Sub(Vector2 thisVector, Vector3 vec3) { return {thisVector.x - vec3.x, thisVector.y - vec3.y}; }

inline Vector3 Translate(Vector3 vector, float deltaX, float deltaY, float deltaZ) {
    return {vector.x + deltaX, vector.y + deltaY, vector.z + deltaZ};
}
inline Vector3 Translate(Vector3 vector, Vector3 offset) { return {vector.x + offset.x, vector.y + offset.y, vector.z + offset.z}; }
inline Vector3 Translate(Vector3 vector, Vector2 offset) { return {vector.x + offset.x, vector.y + offset.y, vector.z}; }
inline Vector2 Translate(Vector2 vector, float deltaX, float deltaY) { return {vector.x + deltaX, vector.y + deltaY}; }
inline Vector2 Translate(Vector2 vector, Vector2 offset) { return {vector.x + offset.x, vector.y + offset.y}; }
// The source has no z, so deltaZ itself becomes the z of the result.
inline Vector3 Translate(Vector2 vector, float deltaX, float deltaY, float deltaZ) { return {vector.x + deltaX, vector.y + deltaY, deltaZ}; }

inline Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
inline Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
inline Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
inline Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
inline Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }

inline Vector3 FlipX(Vector3 v) { return {-v.x, v.y, v.z}; }
inline Vector3 FlipY(Vector3 v) { return {v.x, -v.y, v.z}; }
inline Vector3 FlipZ(Vector3 v) { return {v.x, v.y, -v.z}; }
inline Vector2 FlipX(Vector2 v) { return {-v.x, v.y}; }
inline Vector2 FlipY(Vector2 v) { return {v.x, -v.y}; }

// Every component differs by strictly less than epsilon.
inline bool CompareTo(Vector2 a, Vector2 b, float epsilon) { return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon; }
// The test is strict, so an epsilon of 0 makes even equal vectors differ, and a NaN component
// makes the result false.
inline bool CompareTo(Vector3 a, Vector3 b, float epsilon) {
    return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon && std::fabs(a.z - b.z) < epsilon;
}

// Each component is limited on its own, which can change the direction: (10, 1) held between 0 and
// 5 becomes (5, 1).
inline Vector2 Clamp(Vector2 v, float a, float b) { return {Engine::Mathf::Clamp(v.x, a, b), Engine::Mathf::Clamp(v.y, a, b)}; }
inline Vector3 Clamp(Vector3 v, float a, float b) {
    return {Engine::Mathf::Clamp(v.x, a, b), Engine::Mathf::Clamp(v.y, a, b), Engine::Mathf::Clamp(v.z, a, b)};
}

}  // namespace Modules::General::VectorExtension
