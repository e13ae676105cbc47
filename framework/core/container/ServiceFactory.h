#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/container/ObjectRef.h"
#include "runtime/Delegate.h"

namespace Modules::Atrium::Ioc {

class IServiceProvider;

// A function from the resolving provider to an object. Keeps the identity of the delegate it was
// made from, so a typed factory and its untyped view compare equal (same method and target).
class ServiceFactory {
    template <class D>
    struct IsDelegate : std::false_type {};
    template <class S>
    struct IsDelegate<System::Delegate<S>> : std::true_type {};

public:
    ServiceFactory() noexcept = default;
    ServiceFactory(std::nullptr_t) noexcept {}

    // From a delegate answering any shared object: the delegate's identity is kept.
    template <class T>
    ServiceFactory(System::Delegate<std::shared_ptr<T>(IServiceProvider&)> factory) {
        if (factory.IsEmpty()) return;
        target_ = factory.Target();
        method_ = factory.Method();
        invoker_ = std::make_shared<Typed<T>>(std::move(factory));
    }

    // From any other callable: a new identity of its own.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ServiceFactory> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                !IsDelegate<std::decay_t<F>>::value &&
                                                std::is_invocable_v<std::decay_t<F>&, IServiceProvider&>>>
    ServiceFactory(F&& callable) : ServiceFactory(MakeDelegate(std::forward<F>(callable))) {}

    // The new object with the type it was made as.
    ServiceObject Invoke(IServiceProvider& provider) const { return invoker_->Invoke(provider); }
    ServiceObject operator()(IServiceProvider& provider) const { return Invoke(provider); }

    bool IsEmpty() const noexcept { return invoker_ == nullptr; }
    explicit operator bool() const noexcept { return invoker_ != nullptr; }

    // Same function and target, or both empty.
    friend bool operator==(const ServiceFactory& a, const ServiceFactory& b) noexcept {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

private:
    struct Invoker {
        virtual ~Invoker() = default;
        virtual ServiceObject Invoke(IServiceProvider& provider) const = 0;
    };

    template <class T>
    struct Typed final : Invoker {
        explicit Typed(System::Delegate<std::shared_ptr<T>(IServiceProvider&)> f) : factory(std::move(f)) {}
        ServiceObject Invoke(IServiceProvider& provider) const override {
            return MakeServiceObject(factory.Invoke(provider));
        }
        System::Delegate<std::shared_ptr<T>(IServiceProvider&)> factory;
    };

    template <class F>
    static auto MakeDelegate(F&& callable) {
        using Result = std::decay_t<std::invoke_result_t<std::decay_t<F>&, IServiceProvider&>>;
        using Element = typename Result::element_type;
        return System::Delegate<std::shared_ptr<Element>(IServiceProvider&)>(std::forward<F>(callable));
    }

    std::shared_ptr<const Invoker> invoker_;
    const void* target_ = nullptr;
    const void* method_ = nullptr;
};

}  // namespace Modules::Atrium::Ioc
