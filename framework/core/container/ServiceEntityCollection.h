#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/container/ServiceBindingOptions.h"

namespace Modules::Atrium::Ioc {

class ServiceEntity;
struct ServiceBinding;

// The entities bound to one abstraction, in registration order: a single entity, or a list as
// soon as there are two or more; plus the options of the binding added last.
class ServiceEntityCollection {
public:
    bool Empty() const noexcept { return serviceEntity == nullptr && serviceEntities.empty(); }
    std::int32_t Count() const noexcept {
        if (!serviceEntities.empty()) return static_cast<std::int32_t>(serviceEntities.size());
        return serviceEntity != nullptr ? 1 : 0;
    }
    // The entity registered last; the collection must not be empty.
    ServiceEntity& Last() const noexcept {
        return serviceEntities.empty() ? *serviceEntity : *serviceEntities.back();
    }
    // IndexOutOfRangeException outside 0..Count-1.
    ServiceEntity& operator[](std::int32_t index) const;
    ServiceBindingOptions BindingOptions() const noexcept { return serviceBindingOptions; }

    // A copy with the entity appended after the exclusivity check (InvalidOperationException).
    ServiceEntityCollection Add(const std::shared_ptr<ServiceEntity>& entity,
                                const ServiceBinding& binding) const;
    // A copy without the entity; the options stay.
    ServiceEntityCollection Remove(const ServiceEntity& entity) const;

private:
    std::shared_ptr<ServiceEntity> serviceEntity;
    std::vector<std::shared_ptr<ServiceEntity>> serviceEntities;
    ServiceBindingOptions serviceBindingOptions = ServiceBindingOptions::None;
};

}  // namespace Modules::Atrium::Ioc
