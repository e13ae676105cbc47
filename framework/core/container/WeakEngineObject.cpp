#include "framework/core/container/WeakEngineObject.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Modules::Atrium::Ioc {

namespace {

// The "deleter" of a weakly held engine object: deletes nothing, keeps the handle.
struct EngineObjectHandle {
    Engine::Ref<Engine::Object> object;
    void operator()(void*) const noexcept {}
};

}  // namespace

ObjectPtr HoldWeakly(Engine::Object& object, void* part) {
    return ObjectPtr(part, EngineObjectHandle{Engine::Ref<Engine::Object>(&object)});
}

bool IsDestroyedEngineObject(const std::shared_ptr<const void>& value) noexcept {
    const auto* handle = std::get_deleter<EngineObjectHandle>(value);
    return handle != nullptr && !handle->object;
}

}  // namespace Modules::Atrium::Ioc
