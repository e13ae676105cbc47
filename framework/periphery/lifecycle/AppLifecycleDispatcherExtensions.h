#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/lifecycle/IAppLifecycleDispatcher.h"

// Registration of a handler by layer and order: each form makes a descriptor, hands it to the
// dispatcher's Add and answers it. Layer Application and order 0 where a form takes none.
namespace Modules::Atrium::Hosting {

IAppLifecycleDispatcher::DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                           std::shared_ptr<IAppLifecycleHandler> handler);
IAppLifecycleDispatcher::DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                           std::shared_ptr<IAppLifecycleHandler> handler, std::int32_t order);
IAppLifecycleDispatcher::DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                           std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer);
IAppLifecycleDispatcher::DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                           std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer,
                                           std::int32_t order);

}  // namespace Modules::Atrium::Hosting
