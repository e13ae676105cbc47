/*
 * Keeps the container's own copy of one registration and moves resolved objects to the part that
 * matches the abstraction asked for. Prepare must run before the entity is shared: it converts a
 * given instance to its implementation type and finds a cast path for each binding, which CastTo
 * then uses without a lock. The resolution plan is added later through SetCallSite and read
 * through an atomic pointer. Types are compared by address throughout.
 */
#include "framework/core/container/ServiceEntity.h"

#include <utility>

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ServiceProviderUtilities.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

// Copies everything out of the descriptor, which may be a temporary that is gone right after
// registration.
ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : ServiceEntity(descriptor.Lifetime(), descriptor.Bindings(), descriptor.ImplementationType(),
                    descriptor.ImplementationInstance(), descriptor.ImplementationFactory()) {}

// hasInstance reads the member ImplementationInstance, not the parameter, which has been moved
// from by then. This relies on the member being declared before hasInstance.
ServiceEntity::ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                             const System::Type* implementationType, ServiceObject implementationInstance,
                             ServiceFactory implementationFactory)
    : Lifetime(lifetime),
      Bindings(std::move(bindings)),
      ImplementationType(implementationType),
      ImplementationInstance(std::move(implementationInstance)),
      ImplementationFactory(std::move(implementationFactory)),
      hasInstance(static_cast<bool>(ImplementationInstance)) {}

// Defined here because the header only forward-declares ICallSite, and unique_ptr needs the
// complete type to delete it.
ServiceEntity::~ServiceEntity() = default;

void ServiceEntity::ReleaseInstance(std::vector<ObjectPtr>& released) {
    if (ImplementationInstance) released.push_back(std::exchange(ImplementationInstance.Value, nullptr));
    if (instanceValue) released.push_back(std::exchange(instanceValue, nullptr));
}

void ServiceEntity::SetCallSite(std::unique_ptr<ICallSite> plan) {
    ownedCallSite = std::move(plan);
    // Published after ownedCallSite holds the plan; release pairs with the acquire in CallSite(),
    // so a reader without a lock sees a finished plan. A second call would delete a plan that such
    // a reader may still be using.
    callSite.store(ownedCallSite.get(), std::memory_order_release);
}

bool ServiceEntity::ContainsServiceAbstraction(const System::Type& type) const {
    for (const ServiceBinding& binding : Bindings) {
        if (binding.Type == &type) return true;
    }
    return false;
}

// When a type is bound twice, the later binding wins: for {A, None}, {A, Exclusive} the answer is
// the Exclusive one. On false, `binding` is left untouched.
bool ServiceEntity::TryGetServiceAbstraction(const System::Type& type, ServiceBinding& binding) const {
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it) {
        if (it->Type == &type) {
            binding = *it;
            return true;
        }
    }
    return false;
}

ServiceBinding ServiceEntity::GetServiceAbstraction(const System::Type& type) const {
    ServiceBinding binding;
    if (!TryGetServiceAbstraction(type, binding)) {
        throw System::InvalidCastException(
            ServiceProviderUtilities::CannotResolveByAbstraction(*ImplementationType, type));
    }
    return binding;
}

bool ServiceEntity::EqualsTo(const IServiceDescriptor& descriptor) const {
    if (Lifetime != descriptor.Lifetime() || ImplementationType != descriptor.ImplementationType())
        return false;
    if (!SameObject(ImplementationInstance.Value, descriptor.ImplementationInstance().Value)) return false;
    // Factories match by delegate identity, not by behaviour, so a factory wrapped again from an
    // equal-looking lambda does not match the registered one.
    if (!(ImplementationFactory == descriptor.ImplementationFactory())) return false;
    // Compares element by element, so the same bindings in another order count as different.
    return Bindings == descriptor.Bindings();
}

void ServiceEntity::Validate() const {
    // Comes first because the checks and messages below dereference the type.
    if (ImplementationType == nullptr) throw System::ArgumentNullException("ImplementationType");
    if (Bindings.empty()) throw System::ArgumentException(ServiceProviderUtilities::BindingsEmpty);
    if (ImplementationInstance) {
        if (ServiceTypes::ConvertTo(ImplementationInstance, *ImplementationType) == nullptr) {
            throw System::ArgumentException(ServiceProviderUtilities::ServiceTypeNotAssignable(
                *ImplementationType, ServiceTypes::RuntimeTypeOf(ImplementationInstance)));
        }
        if (ImplementationFactory)
            throw System::ArgumentException(ServiceProviderUtilities::AmbiguousInstanceAndFactory);
        // A given instance is one object for all callers, so it could not honour a Scoped or
        // Transient lifetime.
        if (Lifetime != ServiceLifetime::Singleton) {
            throw System::ArgumentException(ServiceProviderUtilities::InstanceMustBeSingleton);
        }
    } else if (!ImplementationFactory && !ServiceTypes::IsConcreteClass(*ImplementationType)) {
        throw System::ArgumentException(ServiceProviderUtilities::CannotInstantiate(*ImplementationType));
    }
    for (const ServiceBinding& binding : Bindings) {
        if (!binding.Type->IsAssignableFrom(*ImplementationType)) {
            throw System::InvalidCastException(
                ServiceProviderUtilities::CannotResolveByAbstraction(*ImplementationType, *binding.Type));
        }
    }
}

void ServiceEntity::Prepare() {
    if (ImplementationInstance) {
        instanceValue = ServiceTypes::ConvertTo(ImplementationInstance, *ImplementationType);
        if (instanceValue == nullptr) {
            throw System::ArgumentException(ServiceProviderUtilities::ServiceTypeNotAssignable(
                *ImplementationType, ServiceTypes::RuntimeTypeOf(ImplementationInstance)));
        }
    }
    // True only when neither instance nor factory is given. A factory may return a derived class
    // with another layout, so CastTo may not reuse a learnt offset for its objects.
    constructed = !ImplementationInstance && !ImplementationFactory;
    // An array of fixed size, because Cast holds an atomic and so can be neither copied nor moved,
    // as a growing vector would require.
    casts = std::make_unique<Cast[]>(Bindings.size());
    castCount = Bindings.size();
    for (std::size_t i = 0; i < Bindings.size(); ++i) {
        const ServiceBinding& binding = Bindings[i];
        if (binding.Type == nullptr) throw System::ArgumentNullException("abstractionType");
        CastPath path = CastPath::Find(*ImplementationType, *binding.Type);
        if (!path.Valid()) {
            throw System::InvalidCastException(
                ServiceProviderUtilities::CannotResolveByAbstraction(*ImplementationType, *binding.Type));
        }
        casts[i].type = binding.Type;
        casts[i].path = std::move(path);
    }
}

ObjectPtr ServiceEntity::CastTo(const System::Type& abstraction, ObjectPtr value) const {
    if (&abstraction == ImplementationType || value == nullptr) return value;
    for (std::size_t i = 0; i < castCount; ++i) {
        Cast& cast = casts[i];
        if (cast.type != &abstraction) continue;
        if (!constructed) return cast.path.Apply(std::move(value));
        char* from = static_cast<char*>(value.get());
        const std::ptrdiff_t offset = cast.offset.load(std::memory_order_relaxed);
        // If the first object was at 0x1000 and its abstraction part at 0x1010, the stored offset
        // is 16, and an object at 0x2000 yields 0x2010. Zero is a valid distance, hence the
        // separate unknownOffset. Relaxed order is enough: threads that race here store the same
        // number.
        if (offset != unknownOffset) return ObjectPtr(std::move(value), from + offset);
        // Passes a copy, so `value` keeps the object alive while `from` is still needed for the
        // subtraction.
        ObjectPtr result = cast.path.Apply(value);
        if (result != nullptr)
            cast.offset.store(static_cast<char*>(result.get()) - from, std::memory_order_relaxed);
        return result;
    }
    // Reached for a type that is not among the bindings, so no path was prepared.
    return ImplementationType->Cast(value, abstraction);
}

}  // namespace Modules::Atrium::Ioc
