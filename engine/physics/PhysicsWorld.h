#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Engine::Detail {

// The live colliders and a bounding-volume hierarchy over their world boxes. Colliders join
// when they become enabled and leave when disabled or freed; the tree is rebuilt or refitted
// lazily at the next query. Internal to the physics queries.
//
// Moved colliders are found through the transforms' change stamps: a collider is taken again
// only when its transform or an ancestor changed since its shape was taken, and not at all
// while no transform changed. A chain holding another kind of transform (a RectTransform, whose
// local values follow its parent's rectangle) is compared value by value instead.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    void Add(Collider* collider);
    void Remove(Collider* collider);
    void MarkShapeChanged(Collider* collider);

    // Brings shapes and the tree up to date; with checkTransforms, also finds moved colliders.
    void Sync(bool checkTransforms);

    struct Filter {
        int layerMask;
        bool hitTriggers;
        bool Accepts(const Collider* collider) const;
    };
    // Nearest entry along the ray within maxDistance.
    bool RaycastClosest(const Ray& ray, float maxDistance, const Filter& filter, RaycastHit& hit);
    // Every entry, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const Filter& filter);
    // Colliders whose world box meets `box` and whose volume passes `test`, in creation order.
    std::vector<Collider*> Overlap(const Bounds& box, const Filter& filter,
                                   const std::function<bool(const Shape&)>& test);

    std::size_t colliderCount() const noexcept { return proxies_.size(); }

private:
    PhysicsWorld();

    struct Proxy {
        Collider* collider = nullptr;
        Shape shape;
        float lo[3]{}, hi[3]{};
        // The newest transform stamp when the shape was taken.
        std::uint64_t takenAt = 0;
        // Untracked chains only: the transforms up to the root and their local values.
        std::vector<float> key;
        std::vector<const Transform*> chain;
        bool tracked = true;  // every transform of the chain is a plain Transform
        bool stale = true;
    };
    struct Node {
        float lo[3]{}, hi[3]{};
        int first = 0;  // leaf: first item; inner: left child (right is left + 1)
        int count = 0;  // items in a leaf, 0 for an inner node
    };

    static bool KeyMatches(const Proxy& proxy);
    void Refresh(Proxy& proxy);
    void Build();
    void BuildNode(int index, int first, int count);
    void Refit();
    template <class Visit>
    void TraverseRay(const Ray& ray, float& maxDistance, Visit&& visit) const;

    std::vector<Proxy> proxies_;
    std::vector<int> items_;
    std::vector<Node> nodes_;
    bool structureDirty_ = true;
    bool anyStale_ = false;
    std::vector<Collider*> untracked_;  // colliders of untracked chains
    // The newest transform stamp when moved colliders were last looked for.
    std::uint64_t checkedAt_ = 0;
    int refits_ = 0;
};

}  // namespace Engine::Detail
