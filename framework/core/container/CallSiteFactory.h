#pragma once

#include <memory>

namespace System {
class Type;
}

namespace Modules::Atrium::Ioc {

class CallSiteChain;
class ICallSite;
class ServiceEntity;
class ServiceProviderEngine;
class ServiceProviderEngineScope;

// Builds the resolution plan of a registration.
class CallSiteFactory {
public:
    std::unique_ptr<ICallSite> CreateCallSite(ServiceProviderEngine& engine, ServiceEntity& entity,
                                              ServiceProviderEngineScope& scope, CallSiteChain* chain) const;

private:
    std::unique_ptr<ICallSite> CreateConstructorCallSite(ServiceProviderEngine& engine,
                                                         const System::Type& type,
                                                         ServiceProviderEngineScope& scope,
                                                         CallSiteChain* chain) const;
    // Builds (or reuses) the plans that would answer a constructor parameter; false when none would.
    bool TryCreateParameterCallSites(ServiceProviderEngine& engine, const System::Type& parameterType,
                                     ServiceProviderEngineScope& scope, CallSiteChain& chain) const;
};

}  // namespace Modules::Atrium::Ioc
