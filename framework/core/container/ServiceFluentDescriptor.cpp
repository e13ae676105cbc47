/*
 * Fills a missing implementation type from the instance's run-time class; with neither given, the
 * type stays null.
 */
#include "framework/core/container/ServiceFluentDescriptor.h"

#include "framework/core/container/ServiceTypes.h"

namespace Modules::Atrium::Ioc {

void ServiceFluentDescriptor<void>::Build() {
    if (implementationType == nullptr && implementationInstance) {
        implementationType = &ServiceTypes::RuntimeTypeOf(implementationInstance);
    }
}

}  // namespace Modules::Atrium::Ioc
