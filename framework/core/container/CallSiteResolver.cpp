#include "framework/core/container/CallSiteResolver.h"

#include <array>

#include "framework/core/container/ActivatorCallSite.h"
#include "framework/core/container/ConstantCallSite.h"
#include "framework/core/container/ConstructorCallSite.h"
#include "framework/core/container/FactoryCallSite.h"
#include "framework/core/container/ServiceProviderEngine.h"
#include "framework/core/container/ServiceTypes.h"
#include "framework/core/container/SingletonCallSite.h"
#include "framework/core/container/TransientCallSite.h"

namespace Modules::Atrium::Ioc {

ObjectPtr CallSiteResolver::VisitTransientCallSite(TransientCallSite& callSite,
                                                   ServiceProviderEngineScope& scope) {
    ObjectPtr service = callSite.CallSite().Accept(*this, scope);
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
    return scope.Engine().RootScope().Resolve(callSite, *this);
}

ObjectPtr CallSiteResolver::VisitActivatorCallSite(ActivatorCallSite& callSite, ServiceProviderEngineScope&) {
    return callSite.Constructor().invoke(std::span<const ObjectPtr>());
}

ObjectPtr CallSiteResolver::VisitConstructorCallSite(ConstructorCallSite& callSite,
                                                     ServiceProviderEngineScope& scope) {
    const auto& types = callSite.ServiceTypes();
    ServiceProviderEngine& engine = scope.Engine();
    constexpr std::size_t inlineCount = 8;
    if (types.size() <= inlineCount) {
        std::array<ObjectPtr, inlineCount> arguments;
        for (std::size_t i = 0; i < types.size(); ++i) arguments[i] = engine.GetService(*types[i], scope);
        return callSite.ConstructorInfo().invoke(std::span<const ObjectPtr>(arguments.data(), types.size()));
    }
    std::vector<ObjectPtr> arguments;
    arguments.reserve(types.size());
    for (const System::Type* type : types) arguments.push_back(engine.GetService(*type, scope));
    return callSite.ConstructorInfo().invoke(std::span<const ObjectPtr>(arguments));
}

ObjectPtr CallSiteResolver::VisitConstantCallSite(ConstantCallSite& callSite, ServiceProviderEngineScope&) {
    return callSite.ImplementationInstance();
}

ObjectPtr CallSiteResolver::VisitFactoryCallSite(FactoryCallSite& callSite,
                                                 ServiceProviderEngineScope& scope) {
    return ServiceTypes::ConvertTo(callSite.ImplementationFactory().Invoke(scope),
                                   callSite.ImplementationType());
}

}  // namespace Modules::Atrium::Ioc
