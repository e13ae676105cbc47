#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "framework/periphery/lifecycle/IAppLifecycleDispatcher.h"

namespace Modules::Atrium::Hosting {

// Keeps the lifecycle handlers in dispatch order (AppLifecycleHandlerDescriptorComparer; equal
// layer and order keep the order of registration) and runs the host's passes over them: forward
// (launch, resume) from the first to the last, backward (pause, quit) from the last to the first.
//
// Adds and removes asked for during a pass wait until the pass ends: a handler added meanwhile
// is not called in that pass, one removed meanwhile still is. When the pass ends, however it
// ends, the waiting removals are applied, then the additions, in the order they were asked for.
// A handler that throws ends a forward or backward pass (the error goes on to the caller); the
// safe pass calls every handler and collects the errors. A pass started inside another one sees
// the same list, and the changes wait for the outer pass. Main thread only.
class AppLifecycleDispatcher final : public IAppLifecycleDispatcher {
public:
    using Action = std::function<void(IAppLifecycleHandler&)>;

    // Registered descriptors (waiting additions not counted).
    std::int32_t Count() const override;
    // A second descriptor of an already registered handler is ignored; a null descriptor or one
    // without a handler is refused with an error in the log.
    void Add(const DescriptorPtr& descriptor) override;
    void Remove(const DescriptorPtr& descriptor) override;
    // Removes the handler's registered descriptor; nothing when it has none.
    void Remove(const HandlerPtr& handler) override;
    bool Contains(const DescriptorPtr& descriptor) const override;
    bool Contains(const HandlerPtr& handler) const override;
    // The handler's registered descriptor (waiting additions are not searched).
    bool TryGetDescriptor(const HandlerPtr& handler, DescriptorPtr& descriptor) const override;

    bool IsInProgress() const noexcept { return passDepth_ > 0; }

    // A null action makes a pass do nothing.
    void EnumerateForward(const Action& action);
    void EnumerateBackward(const Action& action);
    // Every handler is called once; each error is appended to `errors`, in the order they happened.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& errors);

private:
    enum class Direction { Forward, Backward };

    void Pass(const Action& action, Direction direction, std::vector<std::exception_ptr>* errors);
    void AddNow(const DescriptorPtr& descriptor);
    void RemoveNow(const DescriptorPtr& descriptor);
    void ApplyPending() noexcept;

    std::vector<DescriptorPtr> descriptors_;
    std::vector<DescriptorPtr> descriptorsToAdd_;
    std::vector<DescriptorPtr> descriptorsToRemove_;
    bool isSorted_ = false;
    int passDepth_ = 0;
};

}  // namespace Modules::Atrium::Hosting
