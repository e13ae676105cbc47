/*
 * Implements the entity list of one abstraction as a value that is not changed in place: Add and
 * Remove build a new collection and leave the old one intact for readers that still hold it. One
 * entity sits in serviceEntity and two or more in serviceEntities, so at most one of the two is
 * filled.
 */
#include "framework/core/container/ServiceEntityCollection.h"

#include "framework/core/container/ServiceEntity.h"
#include "framework/core/container/ServiceProviderUtilities.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

ServiceEntity& ServiceEntityCollection::operator[](std::int32_t index) const {
    if (!serviceEntities.empty()) {
        if (index < 0 || index >= static_cast<std::int32_t>(serviceEntities.size())) {
            throw System::IndexOutOfRangeException();
        }
        return *serviceEntities[static_cast<std::size_t>(index)];
    }
    // In the single form, 0 is the one valid index.
    if (index != 0 || serviceEntity == nullptr) throw System::IndexOutOfRangeException();
    return *serviceEntity;
}

ServiceEntityCollection ServiceEntityCollection::Add(const std::shared_ptr<ServiceEntity>& entity,
                                                     const ServiceBinding& binding) const {
    // Checking the options of the last binding is enough, since an exclusive entry can only join
    // an empty collection and nothing can join after it. Exclusive X then plain Y fails here;
    // plain X then exclusive Y fails at the next check.
    if (HasFlag(serviceBindingOptions, ServiceBindingOptions::Exclusive)) {
        throw System::InvalidOperationException(ServiceProviderUtilities::AbstractionReservedExclusive(
            *entity->ImplementationType, *binding.Type));
    }
    if (HasFlag(binding.Options, ServiceBindingOptions::Exclusive) && !Empty()) {
        throw System::InvalidOperationException(ServiceProviderUtilities::AbstractionReservedByOthers(
            *entity->ImplementationType, *binding.Type));
    }
    ServiceEntityCollection result;
    if (Empty()) {
        result.serviceEntity = entity;
    } else if (serviceEntities.empty()) {
        result.serviceEntities = {serviceEntity, entity};
    } else {
        result.serviceEntities = serviceEntities;
        result.serviceEntities.push_back(entity);
    }
    result.serviceBindingOptions = binding.Options;
    return result;
}

ServiceEntityCollection ServiceEntityCollection::Remove(const ServiceEntity& entity) const {
    ServiceEntityCollection result;
    result.serviceBindingOptions = serviceBindingOptions;
    if (serviceEntities.empty()) {
        if (serviceEntity != nullptr && serviceEntity.get() != &entity) result.serviceEntity = serviceEntity;
        return result;
    }
    std::vector<std::shared_ptr<ServiceEntity>> kept;
    for (const auto& item : serviceEntities) {
        if (item.get() != &entity) kept.push_back(item);
    }
    // Returns to the single form, so a list never holds just one entity.
    if (kept.size() == 1) {
        result.serviceEntity = kept.front();
    } else {
        result.serviceEntities = std::move(kept);
    }
    return result;
}

}  // namespace Modules::Atrium::Ioc
