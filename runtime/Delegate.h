#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/Exceptions.h"

namespace System {

template <class Signature>
class Delegate;

// A weak handle: Get() answers the object, or null once the object is gone (Engine::Ref is one).
template <class H>
concept WeakHandle = std::is_copy_constructible_v<H> && requires(const H& h) {
    { h.Get() } -> std::convertible_to<const volatile void*>;
};

// A callable with identity, like a managed delegate.
//
//   auto d = Delegate<void(int)>::Bind<&Player::OnScore>(player);  // raw, shared_ptr or handle target
//   Delegate<void(int)> f(&FreeFunction);                           // a free function
//   Delegate<void(int)> l([](int) {});                              // a lambda wrapper
//
// Equality: two bound delegates are equal when they name the same method on the same object (the
// whole object, also when reached through different bases or kinds of target); a
// free function equals itself; every wrapping of a callable object (lambda, std::function) is a new
// identity, shared only by copies of that delegate. Empty delegates are equal to each other.
// A shared_ptr target is kept alive by the delegate; a raw target is not owned.
// A handle target (a WeakHandle such as Engine::Ref) is not owned either: once its object is gone
// the delegate does nothing, and one with a result answers a default value. It stays equal to
// other bindings of that method to that object, so an Add can still be paired with its Remove.
// Inside an engine object's own destroy hooks its handles already test false; bind `this` there
// to make the equal delegate.
// Copies are cheap (one shared_ptr) and the delegate is immutable, so copies may be used on any thread.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Result = R;

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // A free function; equal to any other delegate made from the same function.
    Delegate(R (*function)(Args...)) {
        if (function == nullptr) return;
        impl_ = std::make_shared<FunctionImpl>(function);
        method_ = reinterpret_cast<const void*>(function);
    }

    // Any other callable (lambda, functor, std::function): a new identity, even for a lambda that
    // would convert to a function pointer.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_same_v<std::decay_t<F>, R (*)(Args...)> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Delegate(F&& callable) {
        auto impl = std::make_shared<CallableImpl<std::decay_t<F>>>(std::forward<F>(callable));
        target_ = impl.get();
        method_ = &callableTag;
        impl_ = std::move(impl);
    }

    // Method M bound to a raw target (not owned).
    template <auto M, class C>
    static Delegate Bind(C* target) {
        if (target == nullptr) throw ArgumentNullException("target");
        Delegate d;
        d.impl_ = std::make_shared<MemberImpl<M, C, C*>>(target);
        d.target_ = ObjectAddress(target);
        d.method_ = &MethodTag<M>::id;
        return d;
    }

    // Method M bound to a shared target (kept alive while the delegate lives).
    template <auto M, class C>
    static Delegate Bind(std::shared_ptr<C> target) {
        if (target == nullptr) throw ArgumentNullException("target");
        Delegate d;
        d.target_ = ObjectAddress(target.get());
        d.impl_ = std::make_shared<MemberImpl<M, C, std::shared_ptr<C>>>(std::move(target));
        d.method_ = &MethodTag<M>::id;
        return d;
    }

    // Method M bound to the object of a weak handle (not owned); a handle to no object is
    // rejected.
    template <auto M, class H>
        requires WeakHandle<H>
    static Delegate Bind(H target) {
        auto* object = target.Get();
        if (object == nullptr) throw ArgumentNullException("target");
        Delegate d;
        d.target_ = ObjectAddress(object);
        d.impl_ = std::make_shared<HandleImpl<M, H>>(std::move(target));
        d.method_ = &MethodTag<M>::id;
        return d;
    }

    // Throws NullReferenceException when empty.
    R Invoke(Args... args) const {
        if (!impl_) throw NullReferenceException();
        return impl_->Invoke(std::forward<Args>(args)...);
    }
    R operator()(Args... args) const { return Invoke(std::forward<Args>(args)...); }

    bool IsEmpty() const noexcept { return impl_ == nullptr; }
    explicit operator bool() const noexcept { return impl_ != nullptr; }

    // The bound object's address (of the whole object; null for free functions); for a callable
    // wrapper, its own storage.
    const void* Target() const noexcept { return target_; }
    // An id of the method: unique per bound member, per free function, shared by all callable wrappers.
    const void* Method() const noexcept { return method_; }

    bool Equals(const Delegate& other) const noexcept {
        return target_ == other.target_ && method_ == other.method_;
    }
    friend bool operator==(const Delegate& a, const Delegate& b) noexcept { return a.Equals(b); }
    friend bool operator!=(const Delegate& a, const Delegate& b) noexcept { return !a.Equals(b); }

    std::size_t Hash() const noexcept {
        std::size_t h = std::hash<const void*>{}(target_);
        return h ^ (std::hash<const void*>{}(method_) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }

private:
    struct Impl {
        virtual ~Impl() = default;
        virtual R Invoke(Args... args) const = 0;
    };

    struct FunctionImpl final : Impl {
        explicit FunctionImpl(R (*f)(Args...)) : function(f) {}
        R Invoke(Args... args) const override { return function(std::forward<Args>(args)...); }
        R (*function)(Args...);
    };

    template <class F>
    struct CallableImpl final : Impl {
        template <class G>
        explicit CallableImpl(G&& g) : callable(std::forward<G>(g)) {}
        R Invoke(Args... args) const override {
            if constexpr (std::is_void_v<R>) {
                std::invoke(callable, std::forward<Args>(args)...);
            } else {
                return std::invoke(callable, std::forward<Args>(args)...);
            }
        }
        mutable F callable;  // lambdas with mutable state behave as in a managed closure
    };

    template <auto M, class C, class Holder>
    struct MemberImpl final : Impl {
        explicit MemberImpl(Holder h) : holder(std::move(h)) {}
        R Invoke(Args... args) const override {
            if constexpr (std::is_void_v<R>) {
                std::invoke(M, *holder, std::forward<Args>(args)...);
            } else {
                return std::invoke(M, *holder, std::forward<Args>(args)...);
            }
        }
        Holder holder;
    };

    template <auto M, class H>
    struct HandleImpl final : Impl {
        explicit HandleImpl(H h) : handle(std::move(h)) {}
        R Invoke(Args... args) const override {
            auto* object = handle.Get();
            if (object == nullptr) {
                if constexpr (std::is_void_v<R>) {
                    return;
                } else if constexpr (std::is_default_constructible_v<R>) {
                    return R();
                } else {
                    throw NullReferenceException();
                }
            }
            if constexpr (std::is_void_v<R>) {
                std::invoke(M, *object, std::forward<Args>(args)...);
            } else {
                return std::invoke(M, *object, std::forward<Args>(args)...);
            }
        }
        H handle;
    };

    // The whole object's address, so one object bound through two of its bases is one target.
    template <class C>
    static const void* ObjectAddress(C* target) {
        if constexpr (std::is_polymorphic_v<C>) {
            return dynamic_cast<const void*>(target);
        } else {
            return static_cast<const void*>(target);
        }
    }

    // One writable byte per bound method, so its address is a unique method id.
    template <auto M>
    struct MethodTag {
        static inline char id = 0;
    };
    static inline char callableTag = 0;

    std::shared_ptr<const Impl> impl_;
    const void* target_ = nullptr;
    const void* method_ = nullptr;
};

// Action<A...> returns nothing; Func<R, A...> returns R (the result comes first here).
template <class... Args>
using Action = Delegate<void(Args...)>;
template <class R, class... Args>
using Func = Delegate<R(Args...)>;

}  // namespace System

template <class Signature>
struct std::hash<System::Delegate<Signature>> {
    std::size_t operator()(const System::Delegate<Signature>& d) const noexcept { return d.Hash(); }
};
