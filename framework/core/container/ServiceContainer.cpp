/*
 * Puts the container interface in front of a ServiceProviderEngine: the constructor checks the
 * options and creates the engine, and the other calls are forwarded to it. The engine is the sole
 * field, so registrations and disposal state live there.
 */
#include "framework/core/container/ServiceContainer.h"

#include "framework/core/container/ServiceProviderEngine.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

namespace {

std::shared_ptr<ServiceContainerOptions> Checked(std::shared_ptr<ServiceContainerOptions> options) {
    // Null is replaced first, since Mode is read through the pointer next.
    if (options == nullptr) options = ServiceContainerOptions::Default();
    // Rejects a number cast to the enum, such as 1, before an engine exists.
    if (options->Mode != ServiceContainerMode::RuntimeMultiThread)
        throw System::NotSupportedException("Mode");
    return options;
}

}  // namespace

ServiceContainer::ServiceContainer() : ServiceContainer(nullptr) {}

ServiceContainer::ServiceContainer(std::shared_ptr<ServiceContainerOptions> options)
    : engine(ServiceProviderEngine::Create(Checked(std::move(options)))) {}

// Releases this share of the engine without calling Dispose.
ServiceContainer::~ServiceContainer() = default;

std::int32_t ServiceContainer::Count() const {
    return engine->Count();
}

void ServiceContainer::AddService(const IServiceDescriptor& descriptor) {
    engine->AddService(descriptor);
}

bool ServiceContainer::RemoveService(const IServiceDescriptor& descriptor) {
    return engine->RemoveService(descriptor);
}

ObjectPtr ServiceContainer::GetService(const System::Type& serviceType) {
    return engine->GetService(serviceType);
}

std::shared_ptr<IServiceScope> ServiceContainer::CreateScope() {
    return engine->CreateScope();
}

void ServiceContainer::Dispose() {
    engine->Dispose();
}

}  // namespace Modules::Atrium::Ioc

CREAMLINE_TYPE(Modules::Atrium::Ioc::ServiceContainer, "Modules.Atrium.Ioc.ServiceContainer") {
    // The registry gets the parameterless constructor, so a container it makes uses the shared
    // default options.
    b.Implements<Modules::Atrium::Ioc::IServiceContainer>().Constructor<>();
}
