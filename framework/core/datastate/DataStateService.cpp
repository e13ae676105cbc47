/*
 * Answers reads from an in-memory tree and falls back to the preferences store when the tree has
 * nothing at the path. Typed calls arrive here boxed, with a DataStateKind that knows how to
 * check, read and write the type. The service can be reached through Instance or started by the
 * queue, and InitializeService joins the two routes by sharing one tree pointer. Listeners live in
 * the tree, so they follow it as well.
 */
#include "framework/core/datastate/DataStateService.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/Services.h"

namespace Modules::General {

DataStateService::DataStateService() : state(std::make_shared<DataState>()) {}

std::shared_ptr<Abstraction::IDataStateService> DataStateService::Instance() {
    if (instance) return instance;
    instance = Services::GetService<Abstraction::IDataStateService>();
    if (instance) return instance;
    auto made = std::make_shared<DataStateService>();
    // Remembered before the registration, so a call to Instance made during it would get this
    // object and not make a second one.
    instance = made;
    // Keyed by the abstraction, so the queue's own registration of the class does not collide.
    Services::CreateServiceSingleton<Abstraction::IDataStateService, Abstraction::IDataStateService>(made);
    return instance;
}

void DataStateService::ResetInstance() {
    // Drops only the remembered pointer. A service registered with the locator stays there, and
    // the next Instance call can find it again.
    instance.reset();
}

void DataStateService::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                                         CompleteCallback onCompleteCallback, ErrorCallback) {
    // The container's service takes precedence over the remembered one; the container may be null.
    std::shared_ptr<Abstraction::IDataStateService> existing =
        container ? Atrium::Ioc::GetService<Abstraction::IDataStateService>(*container) : nullptr;
    if (!existing) existing = instance;
    if (!existing) {
        // lock gives null when no shared pointer owns this object, and then nothing is remembered.
        instance = weak_from_this().lock();
        if (!instance)
            Engine::Debug::LogError(
                "DataStateService: a service not held by a shared pointer cannot be the instance");
    } else if (auto other = std::dynamic_pointer_cast<DataStateService>(existing);
               other && other.get() != this) {
        // Both services now point to the same tree, so a set through one is seen through the
        // other. The tree made by this constructor is let go, with whatever was put in it before.
        // A service of another class has no tree to share, and this one then keeps its own.
        state = other->state;
    }
    if (onCompleteCallback) onCompleteCallback();
}

Abstraction::StateValue DataStateService::GetState(std::string_view path,
                                                   const Abstraction::StateValue& defaultValue,
                                                   const Abstraction::DataStateKind& kind) {
    Abstraction::StateValue held;
    if (state->TryGet(path, held)) return kind.convert(held);
    // The default goes into the tree too when the store has no value, so a later call with a
    // different default still gets the first one.
    state->Set(path, kind.read(path, defaultValue), kind);
    // Looked up again instead of returning what was read, so a value that a listener puts at the
    // path during Set is the one returned.
    state->TryGet(path, held);
    return kind.convert(held);
}

bool DataStateService::TryGetState(std::string_view path, Abstraction::StateValue& value) {
    return state->TryGet(path, value);
}

void DataStateService::SetState(std::string_view path, Abstraction::StateValue value,
                                const Abstraction::DataStateKind& kind, bool writeToPrefs) {
    // Must come before the move below. It also checks the type: a value of the wrong type throws
    // here, before the store or the tree has changed.
    if (writeToPrefs) kind.write(path, value);
    state->Set(path, std::move(value), kind);
}

void DataStateService::Remove(std::string_view path) {
    // Both places must be cleared: with the key left in the store, the next GetState would bring
    // the old value back.
    Engine::Prefs::DeleteKey(path);
    state->Remove(path);
}

void DataStateService::AddListener(std::string_view valueName, Listener callback) {
    state->AddListener(valueName, std::move(callback));
}

void DataStateService::RemoveListener(std::string_view valueName) {
    state->RemoveListener(valueName);
}

}  // namespace Modules::General

CREAMLINE_TYPE(Modules::General::DataStateService, "Modules.General.DataStateService") {
    using namespace Modules::General;
    b.Implements<Abstraction::IDataStateService>()
        .Implements<InitializationQueue::IInitializableService>()
        .Constructor<>()
        .Declare(InitializationQueue::InitQueueService::Bound<Abstraction::IDataStateService>(-667));
}
