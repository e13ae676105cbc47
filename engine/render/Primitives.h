#pragma once

#include <memory>

namespace Engine {

class GameObject;
class Mesh;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The built-in shapes: a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide
// along y, a unit cube, a 10 x 10 plane facing up and a unit quad facing -z, all centred.
class Primitives {
public:
    // A new object named after the shape with a MeshFilter, a MeshRenderer (all sharing one
    // "Standard" material) and a collider:
    // sphere, capsule (also for the cylinder) or box (flat boxes for the plane and the quad).
    static GameObject* CreatePrimitive(PrimitiveType type);
    // The shared mesh of a shape.
    static std::shared_ptr<Mesh> GetMesh(PrimitiveType type);
};

}  // namespace Engine
