#pragma once

#include <cstdint>
#include <memory>

namespace Modules::Atrium::InteropServices::PInvoke {

enum class CallbackWrapperOptions : std::int32_t { None = 0, Transient = 1, Default = 1 };

// A managed callback that native code calls back through a plain function and an opaque handle.
// ToIntPtr allocates a strong handle that keeps the wrapper alive until it is freed: by Dispose,
// or, for a transient wrapper, by the first call that finds it. Wrappers are made with
// std::make_shared. Safe for use from any thread.
class CallbackWrapper : public std::enable_shared_from_this<CallbackWrapper> {
public:
    explicit CallbackWrapper(CallbackWrapperOptions options) : options_(options) {}
    virtual ~CallbackWrapper() = default;
    CallbackWrapper(const CallbackWrapper&) = delete;
    CallbackWrapper& operator=(const CallbackWrapper&) = delete;

    CallbackWrapperOptions Options() const { return options_; }
    bool IsTransient() const {
        return (static_cast<std::int32_t>(options_) & static_cast<std::int32_t>(CallbackWrapperOptions::Transient)) != 0;
    }

    // The handle value; allocated on first use, the same value while it stays allocated.
    std::intptr_t ToIntPtr();
    // Frees the handle when it is allocated; safe to call again, or after a transient call freed it.
    void Dispose();

    // The wrapper behind a handle value, or null: for zero, a freed handle, or a wrapper of another
    // kind (whose handle is left alone). A transient wrapper's handle is freed as it is found, so it
    // serves one call.
    template <class T>
    static std::shared_ptr<T> FromIntPtr(std::intptr_t ptr) {
        return std::dynamic_pointer_cast<T>(
            Take(ptr, [](const CallbackWrapper& w) { return dynamic_cast<const T*>(&w) != nullptr; }));
    }

    // Number of allocated handles (tests).
    static std::size_t AllocatedHandleCount();

private:
    static std::shared_ptr<CallbackWrapper> Take(std::intptr_t ptr, bool (*isKind)(const CallbackWrapper&));

    CallbackWrapperOptions options_;
    std::intptr_t handle_ = 0;  // guarded by the handle table's lock
};

}  // namespace Modules::Atrium::InteropServices::PInvoke
