/*
 * Completes a descriptor with Build before handing it to the container, which must receive it
 * finished.
 */
#include "framework/core/container/FluentDescriptorBase.h"

#include "framework/core/container/IServiceContainer.h"

namespace Modules::Atrium::Ioc {

void FluentDescriptorBase::Apply() {
    Build();
    container->AddService(*this);
}

}  // namespace Modules::Atrium::Ioc
