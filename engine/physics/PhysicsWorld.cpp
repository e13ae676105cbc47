/*
 * Keeps a bounding volume tree over the registered colliders and answers ray and box queries from
 * it. Each proxy caches its collider's world shape and box; Add, Remove and MarkShapeChanged set
 * flags and leave the tree alone, and Sync later refreshes the proxies and rebuilds or refits the
 * tree. Queries read only this cached geometry, so Sync must run between the last change and the
 * query. The indices have to agree: a collider's proxy_ points into proxies_, items_ lists proxy
 * indices grouped by leaf, and nodes_ holds the tree with its root at 0.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Engine::Detail {

namespace {

constexpr int kLeafSize = 4;
constexpr int kRefitsBeforeRebuild = 32;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Entry distance of a ray into a box given by its corners, or +inf when it misses within
// maxDistance. The origin inside gives 0.
float RayBox(const float* origin, const float* inverse, const float* lo, const float* hi, float maxDistance) {
    // Narrows the interval [tmin, tmax] one axis at a time. With origin 0, direction +1 and a slab
    // from 2 to 4 the interval becomes 2..4; with direction -1 the values are -2 and -4, tmax
    // drops below 0 and the box is missed.
    float tmin = 0.0f, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A zero direction component makes inverse infinite. Outside the slab both values are then
        // the same infinity, which ends in a miss; inside they have opposite signs and leave the
        // interval unchanged.
        float t1 = (lo[i] - origin[i]) * inverse[i];
        float t2 = (hi[i] - origin[i]) * inverse[i];
        if (std::isnan(t1) || std::isnan(t2)) {
            // Parallel to the slab and on its plane: inside on this axis.
            continue;
        }
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        if (tmin > tmax) return kInf;
    }
    return tmin;
}

bool BoxesMeet(const float* alo, const float* ahi, const float* blo, const float* bhi) {
    return alo[0] <= bhi[0] && ahi[0] >= blo[0] && alo[1] <= bhi[1] && ahi[1] >= blo[1] && alo[2] <= bhi[2] &&
           ahi[2] >= blo[2];
}

void PushPose(std::vector<float>& key, const Transform* t) {
    Vector3 p = t->localPosition();
    Quaternion q = t->localRotation();
    Vector3 s = t->localScale();
    // KeyMatches reads these ten floats back in the same order, so the two must change together.
    key.insert(key.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z});
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: colliders freed during exit still leave it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // Without automatic syncing, moved colliders are picked up once a frame.
    Player::AddPhaseCallback(FramePhase::Input, [this] {
        if (!Physics::autoSyncTransforms()) Sync(true);
    });
}

bool PhysicsWorld::Filter::Accepts(const Collider* collider) const {
    if (!collider->IsAlive() || !collider->isActiveAndEnabled()) return false;
    if (collider->isTrigger() && !hitTriggers) return false;
    // Masking with 31 keeps the shift within the 32 bits. Layer 2 gives bit 4, which a mask of ~4
    // rejects.
    return (layerMask & (1 << (collider->gameObject()->layer() & 31))) != 0;
}

void PhysicsWorld::Add(Collider* collider) {
    // Makes a repeated Add harmless; a second proxy would leave the first without an owner that
    // points to it.
    if (collider->proxy_ >= 0) return;
    collider->proxy_ = static_cast<int>(proxies_.size());
    Proxy proxy;
    proxy.collider = collider;
    proxies_.push_back(std::move(proxy));
    structureDirty_ = true;
    anyStale_ = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    int index = collider->proxy_;
    if (index < 0) return;
    // Only untracked colliders are listed there, so the search is skipped for the others.
    if (!proxies_[index].tracked) std::erase(untracked_, collider);
    int last = static_cast<int>(proxies_.size()) - 1;
    if (index != last) {
        // The last proxy fills the gap, which keeps the array dense, and its collider must learn
        // the new index. With five proxies, removing index 1 moves the one at 4 to 1.
        proxies_[index] = std::move(proxies_[last]);
        proxies_[index].collider->proxy_ = index;
    }
    proxies_.pop_back();
    collider->proxy_ = -1;
    // items_ still refers to the old positions, possibly past the end, so the tree must be rebuilt
    // before it is walked again.
    structureDirty_ = true;
}

void PhysicsWorld::MarkShapeChanged(Collider* collider) {
    if (collider->proxy_ < 0) return;
    proxies_[collider->proxy_].stale = true;
    anyStale_ = true;
}

// Walks from the collider's transform to the root and compares each level with the recorded pose.
// Values are compared exactly, so the smallest change counts as a move and a NaN never matches.
bool PhysicsWorld::KeyMatches(const Proxy& proxy) {
    std::size_t at = 0, level = 0;
    const std::vector<float>& key = proxy.key;
    for (const Transform* t = proxy.collider->transform(); t; t = t->parent(), ++level) {
        // The pointer check catches a new parent even when its pose equals that of the old one.
        if (level >= proxy.chain.size() || proxy.chain[level] != t || at + 10 > key.size()) return false;
        Vector3 p = t->localPosition();
        Quaternion q = t->localRotation();
        Vector3 s = t->localScale();
        const float* k = key.data() + at;
        if (k[0] != p.x || k[1] != p.y || k[2] != p.z || k[3] != q.x || k[4] != q.y || k[5] != q.z || k[6] != q.w ||
            k[7] != s.x || k[8] != s.y || k[9] != s.z)
            return false;
        at += 10;
    }
    // A chain that has become shorter matches at each level it still has, so the depth must be
    // compared too.
    return level == proxy.chain.size();
}

void PhysicsWorld::Refresh(Proxy& proxy) {
    proxy.key.clear();
    proxy.chain.clear();
    // A chain made only of plain Transform objects is followed by change stamps. One derived type
    // anywhere in it makes the whole chain untracked, and its poses are recorded for KeyMatches
    // instead.
    bool tracked = true;
    for (const Transform* t = proxy.collider->transform(); t; t = t->parent())
        if (typeid(*t) != typeid(Transform)) tracked = false;
    if (!tracked)
        for (const Transform* t = proxy.collider->transform(); t; t = t->parent()) {
            proxy.chain.push_back(t);
            PushPose(proxy.key, t);
        }
    if (tracked != proxy.tracked) {
        if (tracked)
            std::erase(untracked_, proxy.collider);
        else
            untracked_.push_back(proxy.collider);
        proxy.tracked = tracked;
    }
    // Taken before the shape is computed, so a transform change after this point is not hidden by
    // the stamp.
    proxy.takenAt = Transform::lastChangeStamp();
    proxy.shape = proxy.collider->WorldShape();
    Bounds box = proxy.shape.Aabb();
    Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 3; ++i) {
        proxy.lo[i] = lo[i];
        proxy.hi[i] = hi[i];
    }
    proxy.stale = false;
}

void PhysicsWorld::Sync(bool checkTransforms) {
    bool moved = false;
    std::uint64_t now = Transform::lastChangeStamp();
    // While no transform took a stamp, only untracked chains can have moved.
    bool stamped = checkTransforms && now != checkedAt_;
    // This full pass handles stale proxies as well as stamped movement. When neither exists, the
    // branch below looks only at the untracked colliders.
    if (anyStale_ || stamped) {
        for (Proxy& proxy : proxies_) {
            bool changed = proxy.stale;
            if (!changed && checkTransforms)
                changed = proxy.tracked ? stamped && proxy.collider->transform()->ChangedSince(proxy.takenAt)
                                        : !KeyMatches(proxy);
            if (changed) {
                Refresh(proxy);
                moved = true;
            }
        }
        anyStale_ = false;
    } else if (checkTransforms) {
        // Backwards: a refresh can drop the entry it looks at.
        for (std::size_t i = untracked_.size(); i-- > 0;) {
            Proxy& proxy = proxies_[untracked_[i]->proxy_];
            if (!KeyMatches(proxy)) {
                Refresh(proxy);
                moved = true;
            }
        }
    }
    // Advances only when transforms were really checked; otherwise movement seen during a
    // Sync(false) would be forgotten by the next full check.
    if (checkTransforms) checkedAt_ = now;
    // A structural change always needs a rebuild, since a refit would follow outdated indices.
    // Refits keep the old grouping, which fits worse as colliders move, so after 32 of them the
    // next movement rebuilds.
    if (structureDirty_ || (moved && refits_ >= kRefitsBeforeRebuild)) {
        Build();
    } else if (moved) {
        Refit();
    }
}

void PhysicsWorld::Build() {
    items_.resize(proxies_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i] = static_cast<int>(i);
    nodes_.clear();
    nodes_.reserve(items_.size() / 2 + 2);
    if (!items_.empty()) {
        // The root must exist before BuildNode, which writes to the slot it is given.
        nodes_.emplace_back();
        BuildNode(0, 0, static_cast<int>(items_.size()));
    }
    structureDirty_ = false;
    refits_ = 0;
}

// Fills one node from a range of items_. In a leaf, count is positive and first points into
// items_; in an inner node, count is 0 and first is the left child, with the right child at first
// + 1.
void PhysicsWorld::BuildNode(int index, int first, int count) {
    // The inverted infinite bounds let the first box replace them, whatever its position.
    Node node{{kInf, kInf, kInf}, {-kInf, -kInf, -kInf}, first, count};
    float clo[3] = {kInf, kInf, kInf}, chi[3] = {-kInf, -kInf, -kInf};
    for (int i = first; i < first + count; ++i) {
        const Proxy& p = proxies_[items_[i]];
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(node.lo[k], p.lo[k]);
            node.hi[k] = std::max(node.hi[k], p.hi[k]);
            float c = (p.lo[k] + p.hi[k]) * 0.5f;
            clo[k] = std::min(clo[k], c);
            chi[k] = std::max(chi[k], c);
        }
    }
    if (count <= kLeafSize) {
        nodes_[index] = node;
        return;
    }
    // Splits along the axis on which the box centres spread furthest; the boxes' own sizes do not
    // matter here.
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (chi[k] - clo[k] > chi[axis] - clo[axis]) axis = k;
    int mid = first + count / 2;
    // Places the median at mid without sorting fully. Splitting by count halves the range even
    // when all centres coincide, which bounds the depth: five items become two and three. lo + hi
    // is twice the centre and orders the same way.
    std::nth_element(items_.begin() + first, items_.begin() + mid, items_.begin() + first + count, [&](int a, int b) {
        return proxies_[a].lo[axis] + proxies_[a].hi[axis] < proxies_[b].lo[axis] + proxies_[b].hi[axis];
    });
    // The two children sit next to each other, after their parent.
    int left = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    node.first = left;
    node.count = 0;
    // Stored by index and only after the two emplace_back calls, because these can reallocate
    // nodes_ and invalidate a reference.
    nodes_[index] = node;
    BuildNode(left, first, mid - first);
    BuildNode(left + 1, mid, first + count - mid);
}

void PhysicsWorld::Refit() {
    // Children have higher indices than their parent, so going backwards updates both of them
    // before the parent reads their boxes.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        Node& node = nodes_[i];
        float lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};
        auto grow = [&](const float* l, const float* h) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], l[k]);
                hi[k] = std::max(hi[k], h[k]);
            }
        };
        if (node.count > 0) {
            for (int j = node.first; j < node.first + node.count; ++j) grow(proxies_[items_[j]].lo, proxies_[items_[j]].hi);
        } else {
            grow(nodes_[node.first].lo, nodes_[node.first].hi);
            grow(nodes_[node.first + 1].lo, nodes_[node.first + 1].hi);
        }
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = lo[k];
            node.hi[k] = hi[k];
        }
    }
    ++refits_;
}

}  // namespace Engine::Detail

namespace Engine::Detail {

// Visits the proxies whose boxes the ray reaches, depth first. maxDistance is a reference: a
// visitor that lowers it makes the rest of the walk skip everything farther away.
template <class Visit>
void PhysicsWorld::TraverseRay(const Ray& ray, float& maxDistance, Visit&& visit) const {
    if (nodes_.empty()) return;
    float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    float inverse[3] = {1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z};
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        // Tested again when popped, because maxDistance may have shrunk since the node was pushed.
        if (RayBox(origin, inverse, node.lo, node.hi, maxDistance) == kInf) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                int item = items_[i];
                const Proxy& p = proxies_[item];
                if (RayBox(origin, inverse, p.lo, p.hi, maxDistance) == kInf) continue;
                visit(p);
            }
            continue;
        }
        // Nearer child last, so it is visited first.
        const Node& a = nodes_[node.first];
        const Node& b = nodes_[node.first + 1];
        float ta = RayBox(origin, inverse, a.lo, a.hi, maxDistance);
        float tb = RayBox(origin, inverse, b.lo, b.hi, maxDistance);
        if (top + 2 > 64) {
            // Deeper than any balanced tree over 2^31 items; never happens, but stay safe.
            continue;
        }
        if (ta <= tb) {
            if (tb != kInf) stack[top++] = node.first + 1;
            if (ta != kInf) stack[top++] = node.first;
        } else {
            if (ta != kInf) stack[top++] = node.first;
            if (tb != kInf) stack[top++] = node.first + 1;
        }
    }
}

bool PhysicsWorld::RaycastClosest(const Ray& ray, float maxDistance, const Filter& filter, RaycastHit& hit) {
    // The threshold turns away a zero direction, while a unit one has squared length 1 and passes.
    // The negated comparison also refuses a NaN distance.
    if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return false;
    const Proxy* best = nullptr;
    float bestDistance = maxDistance;
    Vector3 bestNormal;
    // bestDistance is both the result so far and the limit of the traversal, so each closer hit
    // prunes more of the tree.
    TraverseRay(ray, bestDistance, [&](const Proxy& p) {
        if (!filter.Accepts(p.collider)) return;
        float distance = 0.0f;
        Vector3 normal;
        if (!p.shape.Raycast(ray, bestDistance, distance, normal)) return;
        // When a shape reports the same distance as the best one, the lower instance ID is kept,
        // so the order of the tree does not decide.
        if (best && distance == bestDistance && p.collider->GetInstanceID() > best->collider->GetInstanceID()) return;
        best = &p;
        bestDistance = distance;
        bestNormal = normal;
    });
    if (!best) return false;
    hit.point = ray.GetPoint(bestDistance);
    hit.normal = bestNormal;
    hit.distance = bestDistance;
    hit.collider = Ref<Collider>(best->collider);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, const Filter& filter) {
    std::vector<RaycastHit> hits;
    if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return hits;
    // The proxy is kept beside each hit so the sort can break ties by instance ID; the collider
    // reference is filled in afterwards.
    std::vector<std::pair<const Proxy*, RaycastHit>> found;
    float limit = maxDistance;
    // The visitor never lowers limit, so unlike in RaycastClosest a near hit does not hide those
    // behind it.
    TraverseRay(ray, limit, [&](const Proxy& p) {
        if (!filter.Accepts(p.collider)) return;
        RaycastHit h;
        if (!p.shape.Raycast(ray, maxDistance, h.distance, h.normal)) return;
        h.point = ray.GetPoint(h.distance);
        found.emplace_back(&p, h);
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first->collider->GetInstanceID() < b.first->collider->GetInstanceID();
    });
    hits.reserve(found.size());
    for (auto& [proxy, h] : found) {
        h.collider = Ref<Collider>(proxy->collider);
        hits.push_back(std::move(h));
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlap(const Bounds& box, const Filter& filter,
                                             const std::function<bool(const Shape&)>& test) {
    std::vector<Collider*> result;
    if (nodes_.empty()) return result;
    Vector3 mn = box.min(), mx = box.max();
    float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes_[stack.back()];
        stack.pop_back();
        if (!BoxesMeet(lo, hi, node.lo, node.hi)) continue;
        if (node.count == 0) {
            stack.push_back(node.first);
            stack.push_back(node.first + 1);
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const Proxy& p = proxies_[items_[i]];
            // The cheap box test comes first, then the filter, and the exact shape test runs only
            // for what is left.
            if (!BoxesMeet(lo, hi, p.lo, p.hi) || !filter.Accepts(p.collider) || !test(p.shape)) continue;
            result.push_back(p.collider);
        }
    }
    // The tree's order changes with each rebuild; sorting by instance ID gives callers a stable
    // one.
    std::sort(result.begin(), result.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return result;
}

}  // namespace Engine::Detail
