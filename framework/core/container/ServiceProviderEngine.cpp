/*
 * Registers services and resolves them through a table that maps each abstraction to its entities.
 * Writers hold implementationsLock, copy the current map, change the copy and publish it, so
 * lookups of known types read a finished table without a lock. Resolving picks an entity, gets or
 * builds its plan under planLock, runs the plan in a scope and casts the result to the abstraction
 * asked for. Disposal first blocks new requests, then disposes the root scope and finally lets go
 * of given instances.
 */
#include "framework/core/container/ServiceProviderEngine.h"

#include "framework/core/container/ConstantCallSite.h"
#include "framework/core/container/ServiceProviderUtilities.h"
#include "framework/core/container/ServiceTypes.h"
#include "framework/core/container/SingletonCallSite.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

namespace {

constexpr const char* ContainerName = "IServiceContainer";

}  // namespace

// `self` can only be set once a shared_ptr owns the engine, so this work cannot be done in the
// constructor. Each cast to an interface comes before the conversion to shared_ptr<void>, so the
// stored address is that of the interface part and needs no later cast.
std::shared_ptr<ServiceProviderEngine> ServiceProviderEngine::Create(
    std::shared_ptr<ServiceContainerOptions> options) {
    std::shared_ptr<ServiceProviderEngine> engine(new ServiceProviderEngine(std::move(options)));
    engine->self = engine;
    engine->AddBuiltIn(System::TypeOf<IServiceProvider>(),
                       std::static_pointer_cast<IServiceProvider>(engine));
    engine->AddBuiltIn(System::TypeOf<IServiceContainer>(),
                       std::static_pointer_cast<IServiceContainer>(engine));
    engine->AddBuiltIn(System::TypeOf<IServiceScopeFactory>(),
                       std::static_pointer_cast<IServiceScopeFactory>(engine));
    return engine;
}

// Publishes an empty table so that `bindings` is never null for later loads; no lock is needed
// while no other thread knows the engine. The root scope gets nullptr because `self` is still
// empty here.
ServiceProviderEngine::ServiceProviderEngine(std::shared_ptr<ServiceContainerOptions> options)
    : options(std::move(options)) {
    rootScope = std::make_unique<ServiceProviderEngineScope>(*this, nullptr);
    PublishLocked(std::make_unique<BindingsTable>());
}

ServiceProviderEngine::~ServiceProviderEngine() = default;

void ServiceProviderEngine::AddBuiltIn(const System::Type& abstraction, const std::shared_ptr<void>& part) {
    const ServiceBinding binding{&abstraction, ServiceBindingOptions::None};
    auto entity =
        std::make_shared<ServiceEntity>(ServiceLifetime::Singleton, std::vector<ServiceBinding>{binding},
                                        &abstraction, ServiceObject{}, nullptr);
    entity->Prepare();
    // The plan is set in advance, so none is ever built for the interface. It holds a weak
    // pointer, as a shared one would make the engine own itself.
    entity->SetCallSite(std::make_unique<ConstantCallSite>(std::weak_ptr<void>(part)));
    std::lock_guard guard(implementationsLock);
    auto table = std::make_unique<BindingsTable>();
    table->map = bindings.load(std::memory_order_relaxed)->map;
    table->map[&abstraction] = ServiceEntityCollection().Add(entity, binding);
    PublishLocked(std::move(table));
    implementations.emplace(&abstraction, entity);
    implementationsInOrder.push_back(std::move(entity));
}

// Builds an open-addressing index with at least twice as many slots as entries, so a free slot
// always ends the probing. Four types fit 8 slots; five need 16, giving bits 4 and shift 60, which
// leaves a 64-bit value in the range 0 to 15. Slots point into `map`, so the map must not change
// afterwards.
void ServiceProviderEngine::BindingsTable::BuildIndex() {
    std::size_t capacity = 8;
    unsigned bits = 3;
    while (capacity < map.size() * 2) {
        capacity *= 2;
        ++bits;
    }
    shift = 64 - bits;
    slots.assign(capacity, {nullptr, nullptr});
    for (const auto& [type, collection] : map) {
        std::size_t i = Slot(type);
        while (slots[i].first != nullptr) i = (i + 1) & (capacity - 1);
        slots[i] = {type, &collection};
    }
}

void ServiceProviderEngine::PublishLocked(std::unique_ptr<BindingsTable> table) {
    table->BuildIndex();
    bindings.store(table.get(), std::memory_order_release);
    // Older tables are kept, because a reader may still hold a reference into one; they also keep
    // removed entities alive for a resolve in progress.
    bindingsVersions.push_back(std::move(table));
}

void ServiceProviderEngine::CheckDisposed() const {
    if (IsDisposed()) throw System::ObjectDisposedException(ContainerName);
}

std::int32_t ServiceProviderEngine::Count() const {
    std::lock_guard guard(implementationsLock);
    return static_cast<std::int32_t>(implementations.size());
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    CheckDisposed();
    auto entity = std::make_shared<ServiceEntity>(descriptor);
    if (entity->ImplementationType == nullptr) throw System::ArgumentNullException("ImplementationType");

    std::lock_guard guard(implementationsLock);
    if (implementations.contains(entity->ImplementationType)) {
        throw System::InvalidOperationException(
            ServiceProviderUtilities::DuplicateImplementation(*entity->ImplementationType));
    }
    // A registration must never hand out an object under a type it does not have.
    entity->Prepare();

    // Every new collection is made from the stored one; nothing is stored unless all checks pass.
    const auto& current = bindings.load(std::memory_order_relaxed)->map;
    // Each binding starts from the stored collection, not from the previous result. A type bound
    // twice therefore yields two candidates, of which the later overwrites the earlier, and the
    // entity appears once.
    std::vector<std::pair<const System::Type*, ServiceEntityCollection>> updated;
    updated.reserve(entity->Bindings.size());
    for (const ServiceBinding& binding : entity->Bindings) {
        auto found = current.find(binding.Type);
        const ServiceEntityCollection stored =
            found != current.end() ? found->second : ServiceEntityCollection();
        updated.emplace_back(binding.Type, stored.Add(entity, binding));
    }
    auto table = std::make_unique<BindingsTable>();
    table->map = current;
    for (auto& [abstraction, collection] : updated) table->map[abstraction] = std::move(collection);
    PublishLocked(std::move(table));
    implementations.emplace(entity->ImplementationType, entity);
    implementationsInOrder.push_back(std::move(entity));
}

bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& descriptor) {
    CheckDisposed();
    std::lock_guard guard(implementationsLock);
    auto found = implementations.find(descriptor.ImplementationType());
    if (found == implementations.end() || !found->second->EqualsTo(descriptor)) return false;
    // Holds the entity past the erase of `found`, since its bindings and its address are still
    // needed.
    std::shared_ptr<ServiceEntity> entity = found->second;

    auto table = std::make_unique<BindingsTable>();
    table->map = bindings.load(std::memory_order_relaxed)->map;
    for (const ServiceBinding& binding : entity->Bindings) {
        auto stored = table->map.find(binding.Type);
        if (stored == table->map.end()) continue;
        ServiceEntityCollection reduced = stored->second.Remove(*entity);
        // An emptied collection keeps its options, so a stored Exclusive one would refuse the next
        // service. Erasing the entry lets that service start afresh.
        if (reduced.Empty()) {
            table->map.erase(stored);
        } else {
            stored->second = std::move(reduced);
        }
    }
    PublishLocked(std::move(table));
    implementations.erase(found);
    std::erase(implementationsInOrder, entity);
    return true;
}

ObjectPtr ServiceProviderEngine::GetService(const System::Type& serviceType) {
    return GetService(serviceType, *rootScope);
}

std::shared_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    CheckDisposed();
    return std::make_shared<ServiceProviderEngineScope>(*this, self.lock());
}

void ServiceProviderEngine::Dispose() {
    isDisposed.store(true, std::memory_order_release);
    // Also when a disposal fails: an object that keeps the container must not keep it alive.
    struct Release {
        // The destructor runs whether rootScope->Dispose() returns or throws.
        ServiceProviderEngine& engine;
        ~Release() { engine.ReleaseInstances(); }
    } release{*this};
    rootScope->Dispose();
}

void ServiceProviderEngine::ReleaseInstances() noexcept {
    std::vector<ObjectPtr> released;
    {
        // Takes planLock before implementationsLock; code that needs both must keep this order to
        // avoid a deadlock.
        std::lock_guard plans(planLock);
        std::lock_guard guard(implementationsLock);
        for (const auto& entity : implementationsInOrder) entity->ReleaseInstance(released);
    }
    // Dropped outside the locks: the last reference may run a destructor that asks the container.
}

ObjectPtr ServiceProviderEngine::GetService(const System::Type& serviceType,
                                            ServiceProviderEngineScope& scope) {
    CheckDisposed();
    const ServiceEntityCollection& exact = GetServiceEntityCollection(serviceType);
    // The last registration wins: with X then Y bound to A, asking for A gives Y, while asking for
    // a collection of A gives X and Y in that order. With nothing bound to A, the collection
    // request answers null, not an empty array.
    if (!exact.Empty()) return Resolve(exact.Last(), serviceType, scope);
    const System::Type* element = ServiceTypes::ServiceCollectionElement(serviceType);
    if (element == nullptr) return nullptr;
    const ServiceEntityCollection& items = GetServiceEntityCollection(*element);
    if (items.Empty()) return nullptr;
    std::vector<ObjectPtr> services;
    services.reserve(static_cast<std::size_t>(items.Count()));
    for (std::int32_t i = 0; i < items.Count(); ++i) services.push_back(Resolve(items[i], *element, scope));
    return ServiceTypes::MakeServiceArray(serviceType, services);
}

ObjectPtr ServiceProviderEngine::Resolve(ServiceEntity& entity, const System::Type& abstraction,
                                         ServiceProviderEngineScope& scope) {
    ICallSite& plan = GetServiceCallSite(entity, scope, nullptr);
    // The static_cast below is unchecked, so this kind must be reported by SingletonCallSite
    // alone. A published object is returned without running the plan again.
    if (plan.Kind() == CallSiteKind::Singleton) {
        if (ObjectPtr published = static_cast<SingletonCallSite&>(plan).TryGetPublished(abstraction))
            return published;
    }
    return entity.CastTo(abstraction, plan.Accept(callSiteResolver, scope));
}

ICallSite& ServiceProviderEngine::GetServiceCallSite(ServiceEntity& entity, ServiceProviderEngineScope& scope,
                                                     CallSiteChain* chain) {
    if (ICallSite* plan = entity.CallSite()) return *plan;
    std::lock_guard guard(planLock);
    // Looks again because another thread may have stored the plan while this one waited for the
    // lock.
    if (ICallSite* plan = entity.CallSite()) return *plan;
    std::unique_ptr<ICallSite> plan = callSiteFactory.CreateCallSite(*this, entity, scope, chain);
    ICallSite& built = *plan;
    entity.SetCallSite(std::move(plan));
    return built;
}

// Looks without a lock first, then repeats the lookup under it before scanning the registrations.
// The result is published even when empty, so the next request for an unknown type is answered
// without the lock.
const ServiceEntityCollection& ServiceProviderEngine::GetServiceEntityCollection(
    const System::Type& abstraction) {
    if (const ServiceEntityCollection* found = bindings.load(std::memory_order_acquire)->Find(&abstraction)) {
        return *found;
    }
    std::lock_guard guard(implementationsLock);
    const BindingsTable& current = *bindings.load(std::memory_order_relaxed);
    if (const ServiceEntityCollection* found = current.Find(&abstraction)) return *found;
    ServiceEntityCollection collection;
    for (const auto& entity : implementationsInOrder) {
        ServiceBinding binding;
        if (entity->TryGetServiceAbstraction(abstraction, binding))
            collection = collection.Add(entity, binding);
    }
    auto table = std::make_unique<BindingsTable>();
    table->map = current.map;
    // The reference stays valid after the move below, which transfers only the pointer to the
    // table.
    const ServiceEntityCollection& stored = table->map[&abstraction] = std::move(collection);
    PublishLocked(std::move(table));
    return stored;
}

}  // namespace Modules::Atrium::Ioc

CREAMLINE_TYPE(Modules::Atrium::Ioc::ServiceProviderEngine, "Modules.Atrium.Ioc.ServiceProviderEngine") {
    b.Implements<Modules::Atrium::Ioc::IServiceContainer>();
}
