/*
 * Declares the container's error texts as static functions and constants, so the code that throws
 * does not carry wording of its own. Messages that name types are built on each call; those
 * without arguments are mostly plain constants.
 */
#pragma once

#include <string>
#include <vector>

namespace System {
// A forward declaration is enough, as types appear here just as references and pointers.
class Type;
}

namespace Modules::Atrium::Ioc {

// The container's message texts, with types written by their display names.
class ServiceProviderUtilities {
public:
    static std::string NoConstructorMatch(const System::Type& type);
    static std::string UnableToActivateType(const System::Type& type);
    static std::string AmbiguousConstructorException(const System::Type& type,
                                                     const std::string& chosenSignature,
                                                     const std::string& otherSignature);
    // `path` holds the steps in print order; `type` is appended after them, so it need not be
    // repeated at the end.
    static std::string CircularDependency(const System::Type& type,
                                          const std::vector<const System::Type*>& path);
    static std::string InvalidServiceDescriptor();
    static std::string NoServiceRegistered(const System::Type& type);
    static std::string CannotResolveService(const System::Type& type, const System::Type& activatedBy);
    // Both parameters have the same type, so swapped arguments compile and yield a message with
    // the roles reversed.
    static std::string ServiceTypeNotAssignable(const System::Type& serviceType,
                                                const System::Type& implementationType);
    static std::string CannotResolveByAbstraction(const System::Type& implementationType,
                                                  const System::Type& requested);
    static std::string DuplicateImplementation(const System::Type& implementationType);
    // Implementation first, then abstraction, as in AbstractionReservedByOthers.
    static std::string AbstractionReservedExclusive(const System::Type& implementationType,
                                                    const System::Type& abstraction);
    static std::string AbstractionReservedByOthers(const System::Type& implementationType,
                                                   const System::Type& abstraction);
    static std::string CannotInstantiate(const System::Type& implementationType);
    // These three take no arguments and are string literals, so the pointers stay valid for the
    // whole program.
    static constexpr const char* BindingsEmpty = "Bindings is null or empty.";
    static constexpr const char* AmbiguousInstanceAndFactory =
        "Ambiguous between ImplementationInstance and ImplementationFactory.";
    static constexpr const char* InstanceMustBeSingleton =
        "A service implementation defined by ImplementationInstance can only be a singleton.";

    // True for IReadOnlyList<T>, IReadOnlyCollection<T> and IEnumerable<T>.
    static bool IsServiceCollectionType(const System::Type& type);
};

}  // namespace Modules::Atrium::Ioc
