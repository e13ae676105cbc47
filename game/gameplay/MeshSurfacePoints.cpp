/*
 * Reduces a mesh to its bounding box and one point near the middle of each triangle, then answers
 * queries for points in a chosen part of that box. The limits are fractions of the box, from 0 at
 * its low side to 1 at its high side. The overloads with a count first filter the points and then
 * draw at random from the matches.
 */
#include "game/gameplay/MeshSurfacePoints.h"

#include <algorithm>
#include <limits>

#include "engine/math/Random.h"
#include "engine/render/Mesh.h"

namespace Code {

// The bounds start inverted so that the first vertex replaces both ends of each axis. Without
// vertices the two ends cancel out and GetCenter returns zero.
MeshSurfacePoints::MeshSurfacePoints()
    : MinX(std::numeric_limits<float>::max()),
      MaxX(-std::numeric_limits<float>::max()),
      MinY(std::numeric_limits<float>::max()),
      MaxY(-std::numeric_limits<float>::max()),
      MinZ(std::numeric_limits<float>::max()),
      MaxZ(-std::numeric_limits<float>::max()) {}

MeshSurfacePoints::MeshSurfacePoints(const Engine::Mesh& mesh) : MeshSurfacePoints() {
    const std::vector<Engine::Vector3>& vertices = mesh.vertices();
    for (const Engine::Vector3& v : vertices) {
        MinX = std::min(MinX, v.x);
        MaxX = std::max(MaxX, v.x);
        MinY = std::min(MinY, v.y);
        MaxY = std::max(MaxY, v.y);
        MinZ = std::min(MinZ, v.z);
        MaxZ = std::max(MaxZ, v.z);
    }
    const std::vector<int> triangles = mesh.triangles();
    Points.reserve(triangles.size() / 3);
    // The bound i + 2 keeps the three reads inside the list, so one or two leftover indices are
    // ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Engine::Vector3& a = vertices[static_cast<std::size_t>(triangles[i])];
        const Engine::Vector3& b = vertices[static_cast<std::size_t>(triangles[i + 1])];
        const Engine::Vector3& c = vertices[static_cast<std::size_t>(triangles[i + 2])];
        Points.push_back((a + b + c) * 0.3333f);
    }
}

Engine::Vector3 MeshSurfacePoints::GetCenter() const {
    return {(MinX + MaxX) * 0.5f, (MinY + MaxY) * 0.5f, (MinZ + MaxZ) * 0.5f};
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart) const {
    // For a box from y 0 to 2, a part of 0.75 keeps points at 1.5 and above.
    const float minY = MinY + (MaxY - MinY) * higherThanPart;
    std::vector<Engine::Vector3> result;
    for (const Engine::Vector3& p : Points)
        if (p.y >= minY) result.push_back(p);
    return result;
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart, float minPartX, float maxPartX) const {
    const float minY = MinY + (MaxY - MinY) * higherThanPart;
    // Both x limits are measured from MinX and are inclusive: for a box from x -1 to 3, parts 0.25
    // and 0.5 keep points from 0 to 1.
    const float fromX = MinX + (MaxX - MinX) * minPartX;
    const float toX = MinX + (MaxX - MinX) * maxPartX;
    std::vector<Engine::Vector3> result;
    for (const Engine::Vector3& p : Points)
        if (p.y >= minY && p.x >= fromX && p.x <= toX) result.push_back(p);
    return result;
}

namespace {

// `count` draws from `matching`, each point once before any repeats.
std::vector<Engine::Vector3> Draw(const std::vector<Engine::Vector3>& matching, int count) {
    // With no match the result is one zero vector whatever the count, so callers must not rely on
    // getting count points.
    if (matching.empty()) return {Engine::Vector3()};
    std::vector<Engine::Vector3> result;
    // A negative count is raised to 0 here, since converting it to size_t would ask for a huge
    // reservation.
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<Engine::Vector3> pool;
    for (int i = 0; i < count; ++i) {
        // Refilled when a round is used up: 5 draws from 3 points give all three, then two more
        // from a fresh pool.
        if (pool.empty()) pool = matching;
        const int pick = Engine::Random::Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[static_cast<std::size_t>(pick)]);
        // The last element fills the gap before the pop, which removes the pick without shifting
        // the rest; the pool's order does not matter.
        pool[static_cast<std::size_t>(pick)] = pool.back();
        pool.pop_back();
    }
    return result;
}

}  // namespace

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart, int count) const {
    return Draw(GetPoints(higherThanPart), count);
}

std::vector<Engine::Vector3> MeshSurfacePoints::GetPoints(float higherThanPart, float minPartX, float maxPartX,
                                                          int count) const {
    return Draw(GetPoints(higherThanPart, minPartX, maxPartX), count);
}

}  // namespace Code
