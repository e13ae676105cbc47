/*
 * Builds the texts for the container's errors and tells whether a type is one of the service
 * collection types. The message functions return strings and throw nothing of their own choosing;
 * callers such as ThrowNoService wrap the text in an exception. Type names enter as format
 * arguments, so braces inside a name are never read as placeholders.
 */
#include "framework/core/container/ServiceProviderUtilities.h"

#include <fmt/format.h>

#include "framework/core/container/ServiceTypes.h"
#include "framework/core/container/TypeNameHelper.h"

namespace Modules::Atrium::Ioc {

namespace {

// Keeps the spelling of types uniform: changing it here changes the messages that use display
// names.
std::string Name(const System::Type& type) {
    return TypeNameHelper::GetTypeDisplayName(type);
}

}  // namespace

// Concerns finding a constructor at all, while UnableToActivateType below is worded for
// constructors that exist but whose arguments cannot be supplied.
std::string ServiceProviderUtilities::NoConstructorMatch(const System::Type& type) {
    return fmt::format(
        "A suitable constructor for type '{0}' could not be located. Ensure the type is concrete and "
        "services are "
        "registered for all parameters of a public constructor.",
        Name(type));
}

std::string ServiceProviderUtilities::UnableToActivateType(const System::Type& type) {
    return fmt::format(
        "No constructor for type '{0}' can be instantiated using services from the service container and "
        "default values.",
        Name(type));
}

// The signatures are inserted as given, each on its own line, so the caller must have formatted
// them.
std::string ServiceProviderUtilities::AmbiguousConstructorException(const System::Type& type,
                                                                    const std::string& chosenSignature,
                                                                    const std::string& otherSignature) {
    return fmt::format("Unable to activate type '{0}'. The following constructors are ambiguous:\n{1}\n{2}",
                       Name(type), chosenSignature, otherSignature);
}

// Writes the path in the order given and closes it with the type itself. For type A and path A, B
// the lines after the heading read "A ->", "B ->", "A"; an empty path leaves just "A".
std::string ServiceProviderUtilities::CircularDependency(const System::Type& type,
                                                         const std::vector<const System::Type*>& path) {
    std::string text =
        fmt::format("A circular dependency was detected for the service of type '{0}'.\n", Name(type));
    for (const System::Type* step : path) {
        text += Name(*step);
        text += " ->\n";
    }
    // Added without an arrow, since it ends the chain.
    text += Name(type);
    return text;
}

std::string ServiceProviderUtilities::InvalidServiceDescriptor() {
    return "Invalid service descriptor.";
}

// Also the text behind ThrowNoService, so the lookups for one required service and for required
// lists report a miss in the same words.
std::string ServiceProviderUtilities::NoServiceRegistered(const System::Type& type) {
    return fmt::format("There is no service of type '{0}'.", Name(type));
}

// Uses full names where the other messages here use display names, so the two types can be told
// apart even when their short names match.
std::string ServiceProviderUtilities::CannotResolveService(const System::Type& type,
                                                           const System::Type& activatedBy) {
    return fmt::format(
        "Unable to resolve service for type '{0}' that required to activate another service of type '{1}'.",
        type.FullName(), activatedBy.FullName());
}

// The service type comes first here, but the implementation type comes first in
// CannotResolveByAbstraction.
std::string ServiceProviderUtilities::ServiceTypeNotAssignable(const System::Type& serviceType,
                                                               const System::Type& implementationType) {
    return fmt::format("A service type '{0}' is not assignable from service implementation type '{1}'.",
                       Name(serviceType), Name(implementationType));
}

// The implementation name is passed once and printed twice through the repeated {0}.
std::string ServiceProviderUtilities::CannotResolveByAbstraction(const System::Type& implementationType,
                                                                 const System::Type& requested) {
    return fmt::format(
        "A service of type '{0}' cannot be resolved by type '{1}'. Ensure the service of type '{0}' inherits "
        "all "
        "required abstractions.",
        Name(implementationType), Name(requested));
}

std::string ServiceProviderUtilities::DuplicateImplementation(const System::Type& implementationType) {
    return fmt::format(
        "Unable to add a new service of type '{0}'. The service container already contains a service with "
        "the same type.",
        Name(implementationType));
}

// For a newcomer that meets an existing exclusive binding; the next function covers the reverse,
// where the newcomer asks for exclusivity and other bindings already exist.
std::string ServiceProviderUtilities::AbstractionReservedExclusive(const System::Type& implementationType,
                                                                   const System::Type& abstraction) {
    return fmt::format(
        "Unable to make a binding between a service of type '{0}' and a service abstraction of type '{1}' "
        "because the "
        "abstraction is already reserved by another service and marked as exclusive.",
        Name(implementationType), Name(abstraction));
}

std::string ServiceProviderUtilities::AbstractionReservedByOthers(const System::Type& implementationType,
                                                                  const System::Type& abstraction) {
    return fmt::format(
        "Unable to make an exclusive binding between a service of type '{0}' and a service abstraction of "
        "type '{1}' "
        "because the abstraction is already reserved by other services.",
        Name(implementationType), Name(abstraction));
}

std::string ServiceProviderUtilities::CannotInstantiate(const System::Type& implementationType) {
    return fmt::format("Cannot instantiate implementation type '{0}'.", Name(implementationType));
}

// A null element type is the negative answer, so the list of accepted definitions is kept in
// ServiceTypes alone.
bool ServiceProviderUtilities::IsServiceCollectionType(const System::Type& type) {
    return ServiceTypes::ServiceCollectionElement(type) != nullptr;
}

}  // namespace Modules::Atrium::Ioc
