/*
 * Receives calls from Java on a proxy and passes their arguments to the held callback. It also
 * keeps the one scene object that owns delayed callbacks, shared by all proxies and guarded by its
 * own mutex.
 */
#include "framework/core/native/QxAndroidJavaCallback.h"

#include <mutex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "runtime/MainThread.h"

namespace Modules::General {
namespace {

struct Dummy {
    std::mutex mutex;
    Engine::Ref<Engine::GameObject> object;
};

Dummy& DummyState() {
    static Dummy dummy;
    return dummy;
}

}  // namespace

QxAndroidJavaCallback::JavaInterfaceProxy::JavaInterfaceProxy(QxAndroidCallback::UntypedDelegate callback,
                                                              float time)
    : Engine::JavaProxy(QXLIBSET_INTERFACE_CALLBACK) {
    // Scene objects belong to the main thread, so a proxy built elsewhere leaves the creation to
    // the task that DynamicInvoke runs there for a delayed callback.
    if (System::MainThread::IsCurrent()) DummyObject();
    proxyCallback.Setup(std::move(callback), time);
}

Engine::GameObject* QxAndroidJavaCallback::JavaInterfaceProxy::DummyObject() {
    Dummy& dummy = DummyState();
    std::lock_guard lock(dummy.mutex);
    if (Engine::GameObject* living = dummy.object.Get()) return living;
    // Kept across scene loads, so a callback posted after a scene change still has its owner.
    Engine::GameObject* object = Engine::GameObject::Create("AndroidCallbacksDummy");
    Engine::Object::DontDestroyOnLoad(object);
    dummy.object = object;
    return object;
}

Engine::JavaValue QxAndroidJavaCallback::JavaInterfaceProxy::OnInvoke(std::string_view method,
                                                                      Engine::JavaArgs args) {
    // Other method names are ignored, and Java gets an empty value back either way.
    if (method == "OnCallback")
        proxyCallback.DynamicInvoke(QxAndroidCallback::Arguments(args.begin(), args.end()));
    return {};
}

}  // namespace Modules::General
