/*
 * Keeps a list of lifecycle handlers and runs an action on them in sorted order, forward or
 * backward. Passes may nest, since a handler can start another one; changes asked for meanwhile
 * wait in two lists and are applied when the outermost pass ends. Sorting is put off until a pass
 * needs it, through a flag that the changes clear.
 */
#include "framework/periphery/lifecycle/AppLifecycleDispatcher.h"

#include <algorithm>

#include "engine/Debug.h"
#include "framework/periphery/lifecycle/AppLifecycleHandlerDescriptorComparer.h"

namespace Modules::Atrium::Hosting {

std::int32_t AppLifecycleDispatcher::Count() const { return static_cast<std::int32_t>(descriptors_.size()); }

void AppLifecycleDispatcher::Add(const DescriptorPtr& descriptor) {
    // Refused here because a pass dereferences the handler without a check.
    if (!descriptor || !descriptor->Handler()) {
        Engine::Debug::LogError("A lifecycle handler descriptor without a handler was not added.");
        return;
    }
    if (IsInProgress()) {
        // Until the pass ends, Count and Contains do not see this descriptor.
        descriptorsToAdd_.push_back(descriptor);
        return;
    }
    AddNow(descriptor);
}

void AppLifecycleDispatcher::AddNow(const DescriptorPtr& descriptor) {
    // One entry per handler, the first one winning. The check sits here rather than in Add because
    // two descriptors of one handler may both have been waiting.
    if (Contains(descriptor->Handler())) return;
    descriptors_.push_back(descriptor);
    isSorted_ = false;
}

void AppLifecycleDispatcher::Remove(const DescriptorPtr& descriptor) {
    if (!descriptor) return;
    if (IsInProgress()) {
        descriptorsToRemove_.push_back(descriptor);
        return;
    }
    RemoveNow(descriptor);
}

void AppLifecycleDispatcher::RemoveNow(const DescriptorPtr& descriptor) {
    // Matches the descriptor pointer itself, so another descriptor of the same handler is not
    // removed.
    const auto found = std::find(descriptors_.begin(), descriptors_.end(), descriptor);
    if (found == descriptors_.end()) return;
    descriptors_.erase(found);
    isSorted_ = false;
}

void AppLifecycleDispatcher::Remove(const HandlerPtr& handler) {
    DescriptorPtr descriptor;
    if (TryGetDescriptor(handler, descriptor)) Remove(descriptor);
}

bool AppLifecycleDispatcher::Contains(const DescriptorPtr& descriptor) const {
    return descriptor && std::find(descriptors_.begin(), descriptors_.end(), descriptor) != descriptors_.end();
}

bool AppLifecycleDispatcher::Contains(const HandlerPtr& handler) const {
    DescriptorPtr unused;
    return TryGetDescriptor(handler, unused);
}

bool AppLifecycleDispatcher::TryGetDescriptor(const HandlerPtr& handler, DescriptorPtr& descriptor) const {
    // Cleared first, so a failed lookup leaves no earlier value with the caller.
    descriptor = nullptr;
    if (!handler) return false;
    for (const DescriptorPtr& registered : descriptors_) {
        if (registered->Handler() == handler) {
            descriptor = registered;
            return true;
        }
    }
    return false;
}

void AppLifecycleDispatcher::EnumerateForward(const Action& action) { Pass(action, Direction::Forward, nullptr); }

void AppLifecycleDispatcher::EnumerateBackward(const Action& action) { Pass(action, Direction::Backward, nullptr); }

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& errors) {
    Pass(action, Direction::Backward, &errors);
}

void AppLifecycleDispatcher::Pass(const Action& action, Direction direction, std::vector<std::exception_ptr>* errors) {
    if (!action) return;
    // The pass ends here however it ends: a failing handler must not leave the dispatcher in
    // progress with its changes held back.
    struct EndOfPass {
        AppLifecycleDispatcher& dispatcher;
        ~EndOfPass() {
            // When a nested pass ends, the depth goes from 2 to 1 and the changes go on waiting;
            // only the step from 1 to 0 applies them.
            if (--dispatcher.passDepth_ == 0) dispatcher.ApplyPending();
        }
    };
    // Raised before the sort, with the guard right after, so the count is lowered again even if
    // the comparer throws.
    ++passDepth_;
    EndOfPass end{*this};
    if (!isSorted_) {
        // Stable, so handlers the comparer ranks equal keep the order in which they were added.
        std::stable_sort(descriptors_.begin(), descriptors_.end(), [](const DescriptorPtr& x, const DescriptorPtr& y) {
            return AppLifecycleHandlerDescriptorComparer()(*x, *y);
        });
        isSorted_ = true;
    }
    // A pass inside a handler may sort again, so the pass walks its own copy.
    const std::vector<DescriptorPtr> order = descriptors_;
    if (direction == Direction::Forward) {
        // A handler removed during the pass is still called in it, as the removal waits and the
        // copy keeps its descriptor alive.
        for (const DescriptorPtr& descriptor : order) action(*descriptor->Handler());
        return;
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!errors) {
            // With no error list, an exception ends the pass and reaches the caller, and the
            // remaining handlers are not called.
            action(*(*it)->Handler());
            continue;
        }
        try {
            action(*(*it)->Handler());
        } catch (...) {
            // The pass goes on to the next handler, so errors gather in call order.
            errors->push_back(std::current_exception());
        }
    }
}

// Runs inside a destructor, possibly while another exception is unwinding, so nothing may escape;
// an exception here would end the program.
void AppLifecycleDispatcher::ApplyPending() noexcept {
    const std::vector<DescriptorPtr> removals = std::move(descriptorsToRemove_);
    const std::vector<DescriptorPtr> additions = std::move(descriptorsToAdd_);
    descriptorsToRemove_.clear();
    descriptorsToAdd_.clear();
    // Removals go first, so a pass can swap a handler's descriptor for a new one; the other way
    // round, AddNow would find the handler still registered and drop the new descriptor.
    for (const DescriptorPtr& descriptor : removals) RemoveNow(descriptor);
    for (const DescriptorPtr& descriptor : additions) AddNow(descriptor);
}

}  // namespace Modules::Atrium::Hosting
