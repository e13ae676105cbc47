#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace Engine {

// Half-line from origin along a unit direction (normalized on construction).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    void SetDirection(Vector3 d) { direction = d.normalized(); }
    // "Origin: (x, y, z), Dir: (x, y, z)"
    std::string ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }
};

}  // namespace Engine
