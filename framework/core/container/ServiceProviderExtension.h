#pragma once

#include <memory>

#include "framework/core/container/IServiceProvider.h"

// Lookups on any service provider.
namespace Modules::Atrium::Ioc {

template <class T>
using ServiceList = System::Collections::Generic::IReadOnlyList<std::shared_ptr<T>>;

[[noreturn]] void ThrowNoService(const System::Type& serviceType);

// The object resolved for T, or none.
template <class T>
std::shared_ptr<T> GetService(IServiceProvider& provider) {
    return std::static_pointer_cast<T>(provider.GetService(System::TypeOf<T>()));  // moves: no count change
}

// InvalidOperationException "There is no service of type '{0}'." when nothing answers.
ObjectPtr GetRequiredService(IServiceProvider& provider, const System::Type& serviceType);

template <class T>
std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
    std::shared_ptr<T> service = GetService<T>(provider);
    if (service == nullptr) ThrowNoService(System::TypeOf<T>());
    return service;
}

// Every service bound to the type, in registration order, as an IReadOnlyList of it; none (not an
// empty list) when nothing is bound.
ObjectPtr GetServices(IServiceProvider& provider, const System::Type& serviceType);

template <class T>
std::shared_ptr<ServiceList<T>> GetServices(IServiceProvider& provider) {
    return GetService<ServiceList<T>>(provider);
}

// As GetServices; the missing-service error names the element type.
ObjectPtr GetRequiredServices(IServiceProvider& provider, const System::Type& serviceType);

template <class T>
std::shared_ptr<ServiceList<T>> GetRequiredServices(IServiceProvider& provider) {
    std::shared_ptr<ServiceList<T>> services = GetServices<T>(provider);
    if (services == nullptr) ThrowNoService(System::TypeOf<T>());
    return services;
}

}  // namespace Modules::Atrium::Ioc
