#pragma once

#include <string>

namespace Engine {
class Transform;
}

namespace Modules::General::TransformExtension {

// Replace one component of the local or the world position.
void SetLocalPositionX(Engine::Transform* t, float x);
void SetLocalPositionY(Engine::Transform* t, float y);
void SetLocalPositionZ(Engine::Transform* t, float z);
void SetGlobalPositionX(Engine::Transform* t, float x);
void SetGlobalPositionY(Engine::Transform* t, float y);
void SetGlobalPositionZ(Engine::Transform* t, float z);

// "/" and the name of each object from the root down to t ("/Root/Child/Leaf"); the empty text
// for an absent transform.
std::string FullTransformName(const Engine::Transform* t);

}  // namespace Modules::General::TransformExtension
