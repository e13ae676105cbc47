#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Code {

// A measure of a finished cream mesh, taken once by the finishing sequence: the bounds of its
// vertices and one centre point per triangle, in the mesh's own space. The jam and topping
// effects pick their spots from it. Draws use the engine's random stream. Main thread only.
class MeshSurfacePoints {
public:
    // No vertices: bounds at the opposite extremes of float, no points.
    MeshSurfacePoints();
    explicit MeshSurfacePoints(const Engine::Mesh& mesh);

    Engine::Vector3 GetCenter() const;
    // The points at or above a fraction of the height (0 the bottom, 1 the top).
    std::vector<Engine::Vector3> GetPoints(float higherThanPart) const;
    // As above, and within a fraction range of the width.
    std::vector<Engine::Vector3> GetPoints(float higherThanPart, float minPartX, float maxPartX) const;
    // `count` of the matching points drawn at random; a point repeats only after every matching
    // point has been drawn. Nothing matching gives a single zero point.
    std::vector<Engine::Vector3> GetPoints(float higherThanPart, int count) const;
    std::vector<Engine::Vector3> GetPoints(float higherThanPart, float minPartX, float maxPartX, int count) const;

    float MinX, MaxX, MinY, MaxY, MinZ, MaxZ;
    std::vector<Engine::Vector3> Points;
};

}  // namespace Code
