/*
 * Shares ownership of one handler and supplies the layer and order the comparer sorts by; as none
 * of them can change, a registered descriptor cannot fall out of its sorted place.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/lifecycle/IAppLifecycleHandlerDescriptor.h"

namespace Modules::Atrium::Hosting {

// A descriptor whose handler, layer and order are fixed at construction.
class AppLifecycleHandlerDescriptor final : public IAppLifecycleHandlerDescriptor {
public:
    AppLifecycleHandlerDescriptor(std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer, std::int32_t order);

    // The reference is to the member and ends with the descriptor; copy the pointer to keep the
    // handler longer.
    const std::shared_ptr<IAppLifecycleHandler>& Handler() const override { return handler_; }
    AppHostLayer Layer() const override { return layer_; }
    std::int32_t Order() const override { return order_; }

private:
    std::shared_ptr<IAppLifecycleHandler> handler_;
    AppHostLayer layer_;
    std::int32_t order_;
};

}  // namespace Modules::Atrium::Hosting
