/*
 * Stores the handler, layer and order as given; a null handler passes here and is refused only
 * when AppLifecycleDispatcher's Add receives the descriptor.
 */
#include "framework/periphery/lifecycle/AppLifecycleHandlerDescriptor.h"

#include <utility>

namespace Modules::Atrium::Hosting {

AppLifecycleHandlerDescriptor::AppLifecycleHandlerDescriptor(std::shared_ptr<IAppLifecycleHandler> handler,
                                                             AppHostLayer layer, std::int32_t order)
    : handler_(std::move(handler)), layer_(layer), order_(order) {}

}  // namespace Modules::Atrium::Hosting
