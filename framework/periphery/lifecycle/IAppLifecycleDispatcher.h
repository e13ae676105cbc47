/*
 * Lets callers register, remove and look up lifecycle handlers, by descriptor or by the handler
 * itself. Starting a pass is not part of the contract, so code that holds only this interface can
 * change the registry but cannot make it call the handlers.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/lifecycle/IAppLifecycleHandlerDescriptor.h"

namespace Modules::Atrium::Hosting {

// The registry of lifecycle handlers, at most one descriptor per handler object. Main thread.
class IAppLifecycleDispatcher {
public:
    using DescriptorPtr = std::shared_ptr<IAppLifecycleHandlerDescriptor>;
    using HandlerPtr = std::shared_ptr<IAppLifecycleHandler>;

    virtual ~IAppLifecycleDispatcher() = default;

    virtual std::int32_t Count() const = 0;
    virtual void Add(const DescriptorPtr& descriptor) = 0;
    virtual void Remove(const DescriptorPtr& descriptor) = 0;
    virtual void Remove(const HandlerPtr& handler) = 0;
    virtual bool Contains(const DescriptorPtr& descriptor) const = 0;
    virtual bool Contains(const HandlerPtr& handler) const = 0;
    // Use descriptor only after a true result; the interface promises nothing about its content
    // otherwise.
    virtual bool TryGetDescriptor(const HandlerPtr& handler, DescriptorPtr& descriptor) const = 0;
};

}  // namespace Modules::Atrium::Hosting
