#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/singletons/AssetSingleton.h"
#include "runtime/Type.h"

namespace Modules::General::InitializationQueue {

// The settings asset that lists the services the start-up queue builds. Authored as
// Resources/InitializationQueueConfiguration.json:
//   {"serviceBindings": [{"serviceClass": "Modules.General.Scheduler", "servicePrefab": "Systems/Scheduler"}, ...]}
class InitializationQueueConfiguration : public AssetSingleton<InitializationQueueConfiguration> {
public:
    struct ServiceBinding {
        // Qualified name of the service class, as the type registry knows it.
        std::string serviceClass;
        // When set, the service is the component of the class on a fresh instance of the template
        // registered at this path.
        std::string servicePrefab;
        // When set (and no template is), the settings asset registered at this resource path is
        // the service itself.
        std::string serviceAsset;
    };

    std::vector<ServiceBinding> serviceBindings;

    const std::vector<ServiceBinding>& ServiceBindings() const { return serviceBindings; }
    // The first binding of the class, or null.
    ServiceBinding* GetBinding(const System::Type& serviceInterface);
    // Overwrites the class's binding, or appends one; a null class changes nothing.
    void AddBinding(const System::Type* serviceClass, std::string servicePrefab = {}, std::string serviceAsset = {});
    void RemoveBinding(const System::Type& serviceInterface);
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InitializationQueueConfiguration::ServiceBinding, serviceClass,
                                                servicePrefab, serviceAsset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InitializationQueueConfiguration, serviceBindings)

}  // namespace Modules::General::InitializationQueue
