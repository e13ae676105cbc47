/*
 * Changes single position components of a transform and builds its path name. The setters read the
 * position, change one component of the copy and write the whole back; they dereference t
 * unchecked, so it must not be null.
 */
#include "framework/core/extensions/TransformExtension.h"

#include <vector>

#include "engine/core/Transform.h"

namespace Modules::General::TransformExtension {

void SetLocalPositionX(Engine::Transform* t, float x) {
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void SetLocalPositionY(Engine::Transform* t, float y) {
    auto p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
void SetLocalPositionZ(Engine::Transform* t, float z) {
    auto p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
}
void SetGlobalPositionX(Engine::Transform* t, float x) {
    auto p = t->position();
    p.x = x;
    t->SetPosition(p);
}
void SetGlobalPositionY(Engine::Transform* t, float y) {
    auto p = t->position();
    p.y = y;
    t->SetPosition(p);
}
void SetGlobalPositionZ(Engine::Transform* t, float z) {
    auto p = t->position();
    p.z = z;
    t->SetPosition(p);
}

std::string FullTransformName(const Engine::Transform* t) {
    // The null test must come before IsAlive, which is called through the pointer.
    if (t == nullptr || !t->IsAlive()) return {};
    std::vector<const Engine::Transform*> chain;
    // Collects from t up to the root; the loop below walks it backwards so that the root's name
    // comes first.
    for (const Engine::Transform* at = t; at != nullptr; at = at->parent()) chain.push_back(at);
    std::string name;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        name += '/';
        name += (*it)->name();
    }
    return name;
}

}  // namespace Modules::General::TransformExtension
