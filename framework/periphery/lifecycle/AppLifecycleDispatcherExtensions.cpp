/*
 * Funnels the three shorter forms into the last one, which alone creates a descriptor and calls
 * the dispatcher. The handler pointer is moved along the chain, so the descriptor ends up holding
 * the reference the caller passed in.
 */
#include "framework/periphery/lifecycle/AppLifecycleDispatcherExtensions.h"

#include <utility>

#include "framework/periphery/lifecycle/AppLifecycleHandlerDescriptor.h"

namespace Modules::Atrium::Hosting {

using DescriptorPtr = IAppLifecycleDispatcher::DescriptorPtr;

DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher, std::shared_ptr<IAppLifecycleHandler> handler) {
    return Add(dispatcher, std::move(handler), AppHostLayer::Application, 0);
}

DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher, std::shared_ptr<IAppLifecycleHandler> handler,
                  std::int32_t order) {
    return Add(dispatcher, std::move(handler), AppHostLayer::Application, order);
}

DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher, std::shared_ptr<IAppLifecycleHandler> handler,
                  AppHostLayer layer) {
    return Add(dispatcher, std::move(handler), layer, 0);
}

DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher, std::shared_ptr<IAppLifecycleHandler> handler,
                  AppHostLayer layer, std::int32_t order) {
    DescriptorPtr descriptor = std::make_shared<AppLifecycleHandlerDescriptor>(std::move(handler), layer, order);
    dispatcher.Add(descriptor);
    // The dispatcher's Add answers nothing, so the descriptor comes back even when it was ignored
    // as a second one for the same handler; getting it is no proof of registration.
    return descriptor;
}

}  // namespace Modules::Atrium::Hosting
