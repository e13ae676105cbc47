/*
 * Builds the recorded services and starts them one at a time, lowest order first. Adding a service
 * only records it; Apply then builds them all, sorts them and starts the head. Each service that
 * can initialize itself gets two callbacks, and the next one starts only after the current one has
 * reported. A completion registers the service in the container, raises the events and moves on,
 * while an error other than a warning stops the queue. The current entry is held strongly by the
 * queue and weakly by the callbacks, which is how late reports are recognised.
 */
#include "framework/core/locator/InitializationQueue.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <typeindex>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"
#include "framework/core/container/WeakEngineObject.h"
#include "framework/core/locator/Services.h"

namespace Modules::General::InitializationQueue {

namespace {

const InitQueueService* DeclarationOf(const System::Type& type) { return type.GetDeclaration<InitQueueService>(); }

std::string MissingDeclarationText(const System::Type& type) {
    return "Type " + type.Name() + " must implement by InitQueueServiceAttribute attribute!";
}

// The erased object as `target`, looking at its run-time class as well.
System::Type::Erased CastTo(const System::Type& type, const System::Type::Erased& object, const System::Type& target) {
    // The second attempt serves an object whose run-time class reaches the target although its
    // declared type does not, such as a subclass that adds the interface. The result is null if
    // neither leads there.
    if (!object) return nullptr;
    if (auto direct = type.Cast(object, target)) return direct;
    const System::Type* runtime = nullptr;
    auto mostDerived = type.MostDerived(object, &runtime);
    return runtime != nullptr ? runtime->Cast(mostDerived, target) : nullptr;
}

}  // namespace

// The container is fetched on the first call and kept from then on. The other constructor makes a
// separate queue over a container of the caller's choice.
InitializationQueue& InitializationQueue::Instance() {
    static InitializationQueue instance;
    return instance;
}

InitializationQueue::InitializationQueue() : InitializationQueue(Services::Container()) {}

InitializationQueue::InitializationQueue(std::shared_ptr<Atrium::Ioc::IServiceContainer> container)
    : defaultContainer_(std::move(container)) {}

// Order and binding are read from the declaration here, not when the queue starts. Duplicates are
// not looked for, so a type added twice is built twice. The type is kept by address and must
// outlive the queue.
InitializationQueue& InitializationQueue::AddServiceOfType(const System::Type& serviceType,
                                                           std::shared_ptr<const Engine::Template> prefab,
                                                           System::Type::Erased asset) {
    const InitQueueService* declaration = DeclarationOf(serviceType);
    if (declaration == nullptr) throw System::ArgumentException(MissingDeclarationText(serviceType));
    auto entry = std::make_shared<InitializableService>();
    entry->bindTo = declaration->BindTo();
    entry->order = declaration->Order();
    entry->serviceAsset = std::move(asset);
    entry->servicePrefab = std::move(prefab);
    entry->serviceType = &serviceType;
    services_.push_back(std::move(entry));
    return *this;
}

// A binding that cannot be resolved is logged and skipped, and the rest still start. What earlier
// calls recorded stays in the list, so it is built again along with the new services.
void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    std::set<const System::Type*> listed;
    for (const auto& binding : configuration.ServiceBindings()) {
        const System::Type* type = System::Type::Find(binding.serviceClass);
        if (type == nullptr) {
            Engine::Debug::LogError("Type " + binding.serviceClass +
                                    " doesn't exists. Check your Initialization Queue Configurator");
            continue;
        }
        if (DeclarationOf(*type) == nullptr) {
            Engine::Debug::LogError(MissingDeclarationText(*type));
            continue;
        }
        // The type is marked before its template or asset is looked up, so a listing that fails
        // there still makes a later one count as a repeat.
        if (!listed.insert(type).second) {
            Engine::Debug::LogError("Type " + binding.serviceClass +
                                    " is listed twice in the Initialization Queue Configurator; the second is skipped");
            continue;
        }
        std::shared_ptr<const Engine::Template> prefab;
        System::Type::Erased asset;
        // The template takes precedence: an asset name is read only when no template is named.
        // With neither, Build constructs the object itself.
        if (!binding.servicePrefab.empty()) {
            prefab = Engine::Templates::Find(binding.servicePrefab);
            if (!prefab) {
                Engine::Debug::LogError("Template " + binding.servicePrefab + " of " + binding.serviceClass +
                                        " not found. Check your Initialization Queue Configurator");
                continue;
            }
        } else if (!binding.serviceAsset.empty()) {
            Engine::AnyAsset loaded = Engine::Resources::Load(binding.serviceAsset);
            // The asset must be of exactly the service class.
            if (loaded && type->CppType() != nullptr && loaded.Type() == std::type_index(*type->CppType()))
                asset = loaded.Object();
            // A failed load and an asset of another class both end here.
            if (!asset) {
                Engine::Debug::LogError("Asset " + binding.serviceAsset + " of " + binding.serviceClass +
                                        " not found. Check your Initialization Queue Configurator");
                continue;
            }
        }
        AddServiceOfType(*type, std::move(prefab), std::move(asset));
    }
    Apply();
}

// Tries the template, then the asset, then a constructor. Null means there is no usable object,
// and Apply leaves that service out. A recorded asset is the same object on every run, whereas a
// template is instantiated anew.
System::Type::Erased InitializationQueue::Build(const InitializableService& entry) const {
    const System::Type& type = *entry.serviceType;
    if (entry.servicePrefab) {
        Engine::GameObject* made = Engine::Object::Instantiate(*entry.servicePrefab);
        if (made == nullptr || !made->IsAlive()) return nullptr;
        // The loop has no bound of its own; the null component past the last index ends it. The
        // first component whose class is or derives from the service type wins.
        for (std::size_t i = 0;; ++i) {
            Engine::Component* component = made->GetComponentAtIndex(i);
            if (component == nullptr) return nullptr;
            const System::Type* runtime = System::Type::FromTypeInfo(typeid(*component));
            if (runtime == nullptr || !type.IsAssignableFrom(*runtime)) continue;
            // The object owns its components: the queue and the container hold it through its handle.
            System::Type::Erased held = Atrium::Ioc::HoldWeakly(*component, dynamic_cast<void*>(component));
            Engine::Object::DontDestroyOnLoad(made);
            // The held pointer addresses the most derived object, so for a subclass it must be
            // cast: later steps read it as the declared type.
            return runtime == &type ? held : runtime->Cast(held, type);
        }
    }
    if (entry.serviceAsset) return entry.serviceAsset;
    // A registered parameterless constructor may be a factory (one that finishes the object
    // after its construction); it goes first.
    if (const System::Type::ConstructorInfo* constructor = type.FindConstructor({})) return constructor->Invoke({});
    return type.CreateInstance();
}

// All services are built, in the order they were added, before any is started. Each run makes
// fresh entries, so a report taken in an earlier run does not mark the new ones as reported.
void InitializationQueue::Apply() {
    queue_.clear();
    for (const auto& service : services_) {
        System::Type::Erased built = Build(*service);
        if (!built) continue;
        auto entry = std::make_shared<InitializableService>();
        entry->bindTo = service->bindTo;
        entry->order = service->order;
        entry->serviceAsset = service->serviceAsset;
        entry->servicePrefab = service->servicePrefab;
        entry->serviceType = service->serviceType;
        entry->registerable = std::move(built);
        queue_.push_back(std::move(entry));
    }
    // Stability keeps the adding order among equals: A, B, C with orders 5, 0, 5 start as B, A, C.
    std::stable_sort(queue_.begin(), queue_.end(), [](const Entry& a, const Entry& b) { return a->order < b->order; });
    if (queue_.empty()) {
        if (onComplete_) onComplete_();
        return;
    }
    StartHead();
}

// Needs a non-empty queue. The head is removed before it starts because it may report during the
// call, and Complete then looks at the queue to choose between the next start and the end.
void InitializationQueue::StartHead() {
    Entry entry = queue_.front();
    queue_.erase(queue_.begin());
    current_ = entry;
    const ServiceObject service{entry->registerable, entry->serviceType};
    onServicePreInit_.Raise(service);

    auto initializable = std::static_pointer_cast<IInitializableService>(
        CastTo(*entry->serviceType, entry->registerable, System::TypeOf<IInitializableService>()));
    // A service without the interface has nothing to wait for, so it counts as completed at once.
    if (!initializable) {
        if (TakeReport(entry, entry->serviceType, "completion")) Complete(entry);
        return;
    }
    // The service keeps its callbacks, so they hold the entry (and the service in it) weakly.
    std::weak_ptr<InitializableService> weak = entry;
    // Captured separately so that a late report can still name the service after its entry is
    // gone.
    const System::Type* serviceType = entry->serviceType;
    // From here current_ is what keeps the entry alive, so starting the next service lets this one
    // expire. The callbacks also use the queue itself, which must outlive any service that may
    // still report.
    entry.reset();
    initializable->InitializeService(
        defaultContainer_,
        [this, weak, serviceType] {
            // The lock keeps the entry alive through Complete, which may replace current_ by
            // starting the next service.
            Entry reporting = weak.lock();
            if (TakeReport(reporting, serviceType, "completion")) Complete(reporting);
        },
        [this, weak, serviceType](IInitializableService*, Status status) {
            Entry reporting = weak.lock();
            if (TakeReport(reporting, serviceType, "error")) Fail(reporting, status);
        });
}

bool InitializationQueue::TakeReport(const Entry& entry, const System::Type* serviceType, const char* kind) {
    if (entry == nullptr) {
        Engine::Debug::LogError(fmt::format("Service {0} reported ({1}) when its queue no longer waited for it; the report is ignored",
                                            serviceType->FullName(), kind));
        return false;
    }
    // The exchange returns the old value, so the first report finds false and is accepted. If a
    // service completes and then reports an error, the error finds true and is only logged.
    if (!entry->reported.exchange(true)) return true;
    Engine::Debug::LogError(fmt::format("Service {0} reported again ({1}); the report is ignored",
                                        entry->serviceType->FullName(), kind));
    return false;
}

// Registration comes before the events and the next start, so later services can already resolve
// this one. A service that reports during its own start makes these calls nest, one level deeper
// per service.
void InitializationQueue::Complete(const Entry& entry, Status status) {
    if (entry->bindTo != nullptr) {
        try {
            Atrium::Ioc::CreateService(*defaultContainer_, *entry->serviceType)
                .SetImplementationInstance(entry->registerable, *entry->serviceType)
                .BindTo(*entry->bindTo, Atrium::Ioc::ServiceBindingOptions::None)
                .AsSingleton();
        } catch (...) {
            Engine::Debug::LogError(fmt::format("Service {0} could not be registered: {1}", entry->serviceType->FullName(),
                                                System::ExceptionMessage(std::current_exception())));
            // A registration failure stops the queue. After a warning, the error callback is thus
            // called twice, first with Warning and then with Failed.
            Fail(entry, Status::Failed);
            return;
        }
    }
    onServiceReported_.Raise(ServiceObject{entry->registerable, entry->serviceType}, status);
    onServicePostInit_.Raise();
    if (!queue_.empty()) {
        StartHead();
    } else if (onComplete_) {
        onComplete_();
    }
}

// The error callback hears of warnings too, but only a warning lets the queue go on. With any
// other status the remaining services stay unstarted and the completion callback is not called.
void InitializationQueue::Fail(const Entry& entry, Status status) {
    if (onError_) onError_(ServiceObject{entry->registerable, entry->serviceType}, status);
    if (status == Status::Warning) {
        Engine::Debug::LogWarning(
            fmt::format("Service {0} initialized with status Warning", entry->serviceType->FullName()));
        // Complete raises the reported event with this status, so it is not raised here as well.
        Complete(entry, Status::Warning);
        return;
    }
    onServiceReported_.Raise(ServiceObject{entry->registerable, entry->serviceType}, status);
    Engine::Debug::LogError(fmt::format("Initialization queue stopped: service {0} initialized with status {1}",
                                        entry->serviceType->FullName(), ToString(status)));
}

// Set this before Apply, which can run the whole queue, and so call it, before returning. A later
// call replaces the earlier callback.
InitializationQueue& InitializationQueue::SetOnComplete(CompleteCallback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(ErrorCallback callback) {
    onError_ = std::move(callback);
    return *this;
}

}  // namespace Modules::General::InitializationQueue
