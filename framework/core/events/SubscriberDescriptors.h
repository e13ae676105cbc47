#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "framework/core/events/IEventSubscriber.h"
#include "runtime/Delegate.h"
#include "runtime/Task.h"

namespace Modules::Atrium::Ioc {

// A subscription, also its token. Descriptors compare by what they hold (see each kind), so a
// second equal subscription is not added and removing by subscriber finds the first.
class ISubscriberDescriptor : public ISubscriptionToken {
public:
    enum class Kind { Simple, Delegate, Complex };

    virtual Kind DescriptorKind() const = 0;
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;
    virtual std::int32_t GetHashCode() const = 0;

    // Simple and delegate descriptors: exactly their event type. Complex: the object implements
    // IEventSubscriber<T>.
    template <class T>
    bool HandlesEvent() const;
    // Calls the subscriber; an empty task when it does not handle T.
    template <class T>
    System::Task<> Publish(const T& evt) const;
};

// Event type of a single-event descriptor.
class ISingleEventSubscriberDescriptorBase : public ISubscriberDescriptor {
public:
    virtual std::type_index EventType() const = 0;
};

template <class TEvent>
class ISingleEventSubscriberDescriptor : public ISingleEventSubscriberDescriptorBase {
public:
    std::type_index EventType() const final { return typeid(TEvent); }
    virtual System::Task<> PublishEventAsync(const TEvent& evt) const = 0;
};

namespace Detail {
inline std::int32_t Hash32(std::size_t h) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32))); }
}  // namespace Detail

// An IEventSubscriber<TEvent>, equal to another holding the same subscriber object.
template <class TEvent>
class SimpleSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<TEvent>> subscriber)
        : subscriber_(std::move(subscriber)) {}

    ISubscriberDescriptor::Kind DescriptorKind() const override { return ISubscriberDescriptor::Kind::Simple; }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* o = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return o != nullptr && o->subscriber_ == subscriber_;
    }
    std::int32_t GetHashCode() const override {
        const auto subscriberHash = static_cast<std::uint32_t>(Detail::Hash32(std::hash<const void*>{}(subscriber_.get())));
        const auto typeHash = static_cast<std::uint32_t>(Detail::Hash32(std::type_index(typeid(TEvent)).hash_code()));
        return static_cast<std::int32_t>(17u * 31u * 31u + 31u * subscriberHash + typeHash);
    }
    System::Task<> PublishEventAsync(const TEvent& evt) const override { return subscriber_->OnHandleEventAsync(evt); }

private:
    std::shared_ptr<IEventSubscriber<TEvent>> subscriber_;
};

// A function from TEvent to a task, equal to another holding an equal delegate.
template <class TEvent>
class DelegateSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using Function = System::Func<System::Task<>, const TEvent&>;

    explicit DelegateSubscriberDescriptor(Function function) : function_(std::move(function)) {}

    ISubscriberDescriptor::Kind DescriptorKind() const override { return ISubscriberDescriptor::Kind::Delegate; }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* o = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return o != nullptr && o->function_ == function_;
    }
    std::int32_t GetHashCode() const override { return Detail::Hash32(function_.Hash()); }
    System::Task<> PublishEventAsync(const TEvent& evt) const override { return function_(evt); }

private:
    Function function_;
};

// Any object; it handles every T whose IEventSubscriber<T> it implements.
class ComplexSubscriberDescriptor final : public ISubscriberDescriptor {
public:
    // `identity` is the address of the complete object; `typeName` names it in messages.
    ComplexSubscriberDescriptor(std::shared_ptr<IEventSubscriberBase> subscriber, std::shared_ptr<const void> holder,
                                const void* identity, std::string typeName)
        : subscriber_(std::move(subscriber)), holder_(std::move(holder)), identity_(identity), typeName_(std::move(typeName)) {}

    template <class U>
    static std::shared_ptr<ComplexSubscriberDescriptor> For(std::shared_ptr<U> object);

    Kind DescriptorKind() const override { return Kind::Complex; }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* o = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
        return o != nullptr && o->identity_ == identity_;
    }
    std::int32_t GetHashCode() const override { return Detail::Hash32(std::hash<const void*>{}(identity_)); }

    template <class T>
    IEventSubscriber<T>* As() const {
        return subscriber_ ? dynamic_cast<IEventSubscriber<T>*>(subscriber_.get()) : nullptr;
    }
    // Publishes to the object; when it does not implement IEventSubscriber<T>, logs a warning and
    // answers an empty task.
    template <class T>
    System::Task<> PublishEventAsync(const T& evt) const;

    const std::string& SubscriberTypeName() const { return typeName_; }

private:
    std::shared_ptr<IEventSubscriberBase> subscriber_;
    std::shared_ptr<const void> holder_;
    const void* identity_;
    std::string typeName_;
};

namespace Detail {
std::string DisplayTypeName(const std::type_info& type);
void WarnNotSubscriber(const std::string& eventType, const std::string& subscriberType);
}  // namespace Detail

template <class U>
std::shared_ptr<ComplexSubscriberDescriptor> ComplexSubscriberDescriptor::For(std::shared_ptr<U> object) {
    std::shared_ptr<IEventSubscriberBase> base;
    const void* identity = object.get();
    if constexpr (std::is_base_of_v<IEventSubscriberBase, U>) base = object;
    if constexpr (std::is_polymorphic_v<U>) identity = dynamic_cast<const void*>(object.get());
    const std::string typeName = Detail::DisplayTypeName(typeid(*object));
    return std::make_shared<ComplexSubscriberDescriptor>(std::move(base), std::shared_ptr<const void>(object), identity,
                                                         typeName);
}

template <class T>
System::Task<> ComplexSubscriberDescriptor::PublishEventAsync(const T& evt) const {
    if (auto* subscriber = As<T>()) return subscriber->OnHandleEventAsync(evt);
    Detail::WarnNotSubscriber(Detail::DisplayTypeName(typeid(T)), typeName_);
    return {};
}

template <class T>
bool ISubscriberDescriptor::HandlesEvent() const {
    if (DescriptorKind() == Kind::Complex) return static_cast<const ComplexSubscriberDescriptor*>(this)->As<T>() != nullptr;
    return static_cast<const ISingleEventSubscriberDescriptorBase*>(this)->EventType() == std::type_index(typeid(T));
}

template <class T>
System::Task<> ISubscriberDescriptor::Publish(const T& evt) const {
    if (DescriptorKind() == Kind::Complex)
        return static_cast<const ComplexSubscriberDescriptor*>(this)->PublishEventAsync(evt);
    if (!HandlesEvent<T>()) return {};
    return static_cast<const ISingleEventSubscriberDescriptor<T>*>(this)->PublishEventAsync(evt);
}

}  // namespace Modules::Atrium::Ioc
