/*
 * Makes the default options on the first call, thread-safely; callers share one mutable object, so
 * a change reaches them all.
 */
#include "framework/core/container/ServiceContainerOptions.h"

namespace Modules::Atrium::Ioc {

const std::shared_ptr<ServiceContainerOptions>& ServiceContainerOptions::Default() {
    static const std::shared_ptr<ServiceContainerOptions> options =
        std::make_shared<ServiceContainerOptions>();
    return options;
}

}  // namespace Modules::Atrium::Ioc
