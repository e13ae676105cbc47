#pragma once

#include "framework/core/container/ObjectRef.h"

namespace Engine {
class Object;
}

namespace Modules::Atrium::Ioc {

// A service that lives inside an engine object (a component on a scene object made from a
// template) is owned by that object, not by the container. It is handed to the container as an
// object pointer that holds the engine object's weak handle instead of owning it; every copy and
// cast of the pointer carries the handle along. Any thread.

// `part` (a part of `object`, such as one of its bases) held through the object's handle.
ObjectPtr HoldWeakly(Engine::Object& object, void* part);

// True when `value` was made by HoldWeakly and its engine object has been destroyed since; such a
// pointer must be treated as none and never dereferenced.
bool IsDestroyedEngineObject(const std::shared_ptr<const void>& value) noexcept;

}  // namespace Modules::Atrium::Ioc
