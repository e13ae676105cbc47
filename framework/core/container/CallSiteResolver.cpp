/*
 * Walks a resolution plan and produces the service it describes. Lifetime call sites come first: a
 * transient one runs its inner plan directly, while scoped and singleton ones are handed to a
 * scope together with this resolver. The inner plans then call a constructor or factory, or return
 * a stored instance. Constructor arguments are requested from the engine with the same scope, so
 * resolving one service can lead back into this visitor for its dependencies.
 */
#include "framework/core/container/CallSiteResolver.h"

#include <cstddef>
#include <new>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"

#include "framework/core/container/ActivatorCallSite.h"
#include "framework/core/container/ConstantCallSite.h"
#include "framework/core/container/ConstructorCallSite.h"
#include "framework/core/container/FactoryCallSite.h"
#include "framework/core/container/ServiceProviderEngine.h"
#include "framework/core/container/ServiceTypes.h"
#include "framework/core/container/SingletonCallSite.h"
#include "framework/core/container/TransientCallSite.h"
#include "framework/core/container/WeakEngineObject.h"

namespace Modules::Atrium::Ioc {

namespace {

// Constructor arguments without a heap allocation; only the used slots are constructed.
class InlineArguments {
public:
    // Push does not check this limit; the caller must compare the number of arguments with it
    // first.
    static constexpr std::size_t capacity = 8;

    InlineArguments() = default;
    // A copy would duplicate the raw bytes of the slots without copying the objects in them, and
    // both destructors would then destroy them.
    InlineArguments(const InlineArguments&) = delete;
    InlineArguments& operator=(const InlineArguments&) = delete;
    ~InlineArguments() {
        // Goes by count, so it is also right when filling stops early: if resolving the third
        // argument throws, just the two stored ones are destroyed.
        for (std::size_t i = 0; i < count; ++i) Slot(i)->~ObjectPtr();
    }

    void Push(ObjectPtr value) {
        // The object is built before the count rises, so the destructor never meets a slot that
        // holds none.
        new (storage + count * sizeof(ObjectPtr)) ObjectPtr(std::move(value));
        ++count;
    }
    // An empty list gives a null pointer, because no object exists in slot 0 to point to.
    std::span<const ObjectPtr> View() const { return {count == 0 ? nullptr : Slot(0), count}; }

private:
    ObjectPtr* Slot(std::size_t i) const {
        // The storage is declared as bytes, so std::launder is needed to reach the objects built
        // in it. The const_cast lets the const View use the same helper.
        return std::launder(
            reinterpret_cast<ObjectPtr*>(const_cast<std::byte*>(storage) + i * sizeof(ObjectPtr)));
    }

    alignas(ObjectPtr) std::byte storage[capacity * sizeof(ObjectPtr)];
    std::size_t count = 0;
};

}  // namespace

ObjectPtr CallSiteResolver::VisitTransientCallSite(TransientCallSite& callSite,
                                                   ServiceProviderEngineScope& scope) {
    ObjectPtr service = callSite.CallSite().Accept(*this, scope);
    // Transient services are handed to the scope for capture only when the option is on; otherwise
    // the caller gets the new object directly.
    if (scope.Engine().Options().CaptureDisposableTransientServices) {
        return scope.CaptureDisposable(std::move(service), callSite.ImplementationType());
    }
    return service;
}

ObjectPtr CallSiteResolver::VisitScopedCallSite(ScopedCallSite& callSite, ServiceProviderEngineScope& scope) {
    return scope.Resolve(callSite, *this);
}

ObjectPtr CallSiteResolver::VisitSingletonCallSite(SingletonCallSite& callSite,
                                                   ServiceProviderEngineScope& scope) {
    // Goes to the root scope no matter which scope asked, so requests from different scopes meet
    // in the same place.
    return scope.Engine().RootScope().Resolve(callSite, *this);
}

ObjectPtr CallSiteResolver::VisitActivatorCallSite(ActivatorCallSite& callSite, ServiceProviderEngineScope&) {
    // The plan was made for a constructor without parameters, so an empty span is passed.
    return callSite.Constructor().invoke(std::span<const ObjectPtr>());
}

ObjectPtr CallSiteResolver::VisitConstructorCallSite(ConstructorCallSite& callSite,
                                                     ServiceProviderEngineScope& scope) {
    const auto& types = callSite.ServiceTypes();
    ServiceProviderEngine& engine = scope.Engine();
    // Up to eight arguments stay on the stack; nine or more take the vector path below.
    if (types.size() <= InlineArguments::capacity) {
        InlineArguments arguments;
        // Resolved in parameter order, since the constructor receives them by position. The list
        // outlives the invoke call, which sees it only through a span.
        for (const System::Type* type : types) arguments.Push(engine.GetService(*type, scope));
        return callSite.ConstructorInfo().invoke(arguments.View());
    }
    std::vector<ObjectPtr> arguments;
    // One allocation of the full size, so the vector does not move its elements while it fills.
    arguments.reserve(types.size());
    for (const System::Type* type : types) arguments.push_back(engine.GetService(*type, scope));
    return callSite.ConstructorInfo().invoke(std::span<const ObjectPtr>(arguments));
}

ObjectPtr CallSiteResolver::VisitConstantCallSite(ConstantCallSite& callSite, ServiceProviderEngineScope&) {
    ObjectPtr instance = callSite.ImplementationInstance();
    // Checked on every resolve, because a stored instance can be destroyed long after it was
    // registered. The caller then gets null and must be ready for it.
    if (IsDestroyedEngineObject(instance)) {
        const System::Type* type = callSite.ImplementationType();
        Engine::Debug::LogError(fmt::format("Service {0} was destroyed with its scene object; it resolves as none",
                                            type != nullptr ? type->FullName() : std::string("?")));
        return nullptr;
    }
    return instance;
}

ObjectPtr CallSiteResolver::VisitFactoryCallSite(FactoryCallSite& callSite,
                                                 ServiceProviderEngineScope& scope) {
    // The factory receives the requesting scope, and its result is converted to the registered
    // implementation type before it is returned.
    return ServiceTypes::ConvertTo(callSite.ImplementationFactory().Invoke(scope),
                                   callSite.ImplementationType());
}

}  // namespace Modules::Atrium::Ioc
