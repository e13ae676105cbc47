/*
 * Turns a service registration into a tree of call sites that can later be resolved. A stored
 * instance becomes a constant; otherwise a factory or constructor plan is built and wrapped
 * according to the lifetime. Planning a constructor asks the engine for the plans of its
 * parameters, and the chain handed along on that way exposes a type that depends on itself. No
 * service is constructed by the code here; it only prepares the plans.
 */
#include "framework/core/container/CallSiteFactory.h"

#include <algorithm>

#include "framework/core/container/ActivatorCallSite.h"
#include "framework/core/container/CallSiteChain.h"
#include "framework/core/container/ConstantCallSite.h"
#include "framework/core/container/ConstructorCallSite.h"
#include "framework/core/container/FactoryCallSite.h"
#include "framework/core/container/ServiceProviderEngine.h"
#include "framework/core/container/ServiceProviderUtilities.h"
#include "framework/core/container/SingletonCallSite.h"
#include "framework/core/container/TransientCallSite.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

std::unique_ptr<ICallSite> CallSiteFactory::CreateCallSite(ServiceProviderEngine& engine,
                                                           ServiceEntity& entity,
                                                           ServiceProviderEngineScope& scope,
                                                           CallSiteChain* chain) const {
    // Checked first, so a ready instance gets no lifetime wrapper, whatever lifetime its entity
    // names.
    if (entity.HasInstance()) {
        return std::make_unique<ConstantCallSite>(entity.InstanceValue(), *entity.ImplementationType);
    }
    std::unique_ptr<ICallSite> inner;
    // A factory wins over the constructors, but only together with an implementation type, which
    // the call site needs.
    if (entity.ImplementationFactory && entity.ImplementationType != nullptr) {
        inner = std::make_unique<FactoryCallSite>(entity.ImplementationFactory, *entity.ImplementationType);
    } else if (entity.ImplementationType != nullptr) {
        inner = CreateConstructorCallSite(engine, *entity.ImplementationType, scope, chain);
    } else {
        throw System::InvalidOperationException(ServiceProviderUtilities::InvalidServiceDescriptor());
    }
    // The singleton wrapper is given the entity itself, while the other two get only the
    // implementation type.
    switch (entity.Lifetime) {
        case ServiceLifetime::Singleton:
            return std::make_unique<SingletonCallSite>(std::move(inner), entity);
        case ServiceLifetime::Scoped:
            return std::make_unique<ScopedCallSite>(std::move(inner), *entity.ImplementationType);
        case ServiceLifetime::Transient:
            return std::make_unique<TransientCallSite>(std::move(inner), *entity.ImplementationType);
    }
    // Reached only when Lifetime holds a value outside the three cases.
    throw System::ArgumentOutOfRangeException("descriptorLifetime");
}

std::unique_ptr<ICallSite> CallSiteFactory::CreateConstructorCallSite(ServiceProviderEngine& engine,
                                                                      const System::Type& type,
                                                                      ServiceProviderEngineScope& scope,
                                                                      CallSiteChain* chain) const {
    std::vector<System::Type::ConstructorInfo> constructors = type.Constructors();
    if (constructors.empty()) {
        throw System::InvalidOperationException(ServiceProviderUtilities::NoConstructorMatch(type));
    }
    // A lone parameterless constructor has no dependencies, so it needs neither a choice nor an
    // entry in the chain.
    if (constructors.size() == 1 && constructors.front().parameters.empty()) {
        return std::make_unique<ActivatorCallSite>(type, std::move(constructors.front()));
    }
    // Most parameters first; equal counts keep their declaration order.
    std::stable_sort(constructors.begin(), constructors.end(),
                     [](const System::Type::ConstructorInfo& a, const System::Type::ConstructorInfo& b) {
                         // The comparison must be strict: with >= equal counts would each come
                         // before the other, which the sort does not allow. Counts 1, 3, 3 become
                         // 3, 3, 1.
                         return a.parameters.size() > b.parameters.size();
                     });

    // The outermost call starts a chain of its own, and nested calls share the one they are given.
    // It is declared at this level so that it lives until the function returns.
    CallSiteChain ownChain;
    if (chain == nullptr) chain = &ownChain;
    // Entered before any parameter is planned, so a dependency leading back to this type meets it
    // in the chain and throws instead of recursing without end.
    chain->Add(type);

    const bool injectDefaults = engine.Options().AllowToInjectDefaults;
    // Points into the sorted vector, which must not be changed from here on.
    const System::Type::ConstructorInfo* chosen = nullptr;
    for (const System::Type::ConstructorInfo& constructor : constructors) {
        bool usable = true;
        for (const System::Type* parameter : constructor.parameters) {
            if (!TryCreateParameterCallSites(engine, *parameter, scope, *chain)) {
                usable = false;
                // Without defaults one missing parameter rules the constructor out, so the rest
                // need no plans. With defaults the remaining parameters are still planned, because
                // the constructor stays in the running.
                if (!injectDefaults) break;
            }
        }
        if (!usable && !injectDefaults) continue;
        // The first constructor kept is the one with the most parameters. With defaults allowed
        // that is simply the first in the sorted order.
        if (chosen == nullptr) {
            chosen = &constructor;
            continue;
        }
        // Each later candidate may only use parameter types the chosen one also has. With (A, B)
        // chosen, (A) is passed over quietly, while (A, C) is ambiguous and throws.
        for (const System::Type* parameter : constructor.parameters) {
            const auto& own = chosen->parameters;
            if (std::find(own.begin(), own.end(), parameter) == own.end()) {
                throw System::InvalidOperationException(
                    ServiceProviderUtilities::AmbiguousConstructorException(type, chosen->Signature(),
                                                                            constructor.Signature()));
            }
        }
    }
    if (chosen == nullptr) {
        throw System::InvalidOperationException(ServiceProviderUtilities::UnableToActivateType(type));
    }
    // Taken out once its parameters are planned, so the type may appear again on another branch: A
    // may need B and C that both need D, which is no cycle.
    chain->Remove(type);
    return std::make_unique<ConstructorCallSite>(*chosen);
}

bool CallSiteFactory::TryCreateParameterCallSites(ServiceProviderEngine& engine,
                                                  const System::Type& parameterType,
                                                  ServiceProviderEngineScope& scope,
                                                  CallSiteChain& chain) const {
    const ServiceEntityCollection& exact = engine.GetServiceEntityCollection(parameterType);
    if (!exact.Empty()) {
        // The last registration of the type is the one planned. The returned plan is not used
        // here; the call matters for building it and for passing on the chain.
        engine.GetServiceCallSite(exact.Last(), scope, &chain);
        return true;
    }
    // Tried only when the type itself has no registration. A collection type then counts as
    // available if its element type has at least one, and each of those is planned.
    if (const System::Type* element = ServiceTypes::ServiceCollectionElement(parameterType)) {
        const ServiceEntityCollection& items = engine.GetServiceEntityCollection(*element);
        if (!items.Empty()) {
            for (std::int32_t i = 0; i < items.Count(); ++i)
                engine.GetServiceCallSite(items[i], scope, &chain);
            return true;
        }
    }
    // With no elements registered a collection parameter is also reported as missing.
    return false;
}

}  // namespace Modules::Atrium::Ioc
