/*
 * Checks how the container accepts, refuses, compares and removes registrations, and the exact
 * error texts it gives. The tests fill a fresh container through the typed helpers, the fluent
 * form or hand-made descriptors, then read back its count and the services it answers. A new
 * container already counts three built-in services, so expected counts start from 3. Several tests
 * look again after a refusal, because a failed registration must leave nothing behind. The last
 * part exercises the entity and collection classes without a container.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/core/container/ServiceEntity.h"
#include "framework/core/container/ServiceEntityCollection.h"
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "tests/framework/container/ContainerTestTypes.h"

using namespace Modules::Atrium::Ioc;
using namespace ContainerTests;
using System::TypeOf;

namespace {

// Runs the action and answers the message of the expected error. Classes derived from E match too,
// which lets a caller pass System::Exception for mixed kinds. An error of an unrelated kind passes
// through to the test framework, and no error at all is recorded as a failure with an empty text
// answered.
template <class E, class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no error of the expected kind";
    return {};
}

// The binding keeps the type's address and not a copy, so the type description must outlive it.
ServiceBinding Bind(const System::Type& type, ServiceBindingOptions options = ServiceBindingOptions::None) {
    return ServiceBinding{&type, options};
}

}  // namespace

TEST(ServiceContainerRegistration, NewContainerCountsAndAnswersItsThreeBuiltIns) {
    ServiceContainer container;
    EXPECT_EQ(container.Count(), 3);
    auto provider = GetService<IServiceProvider>(container);
    auto self = GetService<IServiceContainer>(container);
    auto factory = GetService<IServiceScopeFactory>(container);
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(self, nullptr);
    ASSERT_NE(factory, nullptr);
    // All three are the one engine behind the container.
    EXPECT_EQ(dynamic_cast<void*>(provider.get()), dynamic_cast<void*>(self.get()));
    // A dynamic_cast to void* gives the start of the complete object, so pointers to different
    // interfaces of one object can be compared.
    EXPECT_EQ(dynamic_cast<void*>(factory.get()), dynamic_cast<void*>(self.get()));
    EXPECT_EQ(self->Count(), 3);
    // Registering through the resolved container reaches the same registry, so the outer count
    // goes from 3 to 4.
    AddSingletonService<A, IA>(*self);
    EXPECT_EQ(container.Count(), 4);
}

TEST(ServiceContainerRegistration, OtherModeIsNotSupported) {
    auto options = std::make_shared<ServiceContainerOptions>();
    // A value outside the supported modes; the constructor is expected to throw with just the
    // option's name as message.
    options->Mode = static_cast<ServiceContainerMode>(7);
    EXPECT_EQ(MessageOf<System::NotSupportedException>([&] { ServiceContainer container(options); }), "Mode");
}

TEST(ServiceContainerRegistration, SameImplementationClassTwiceIsRefusedEvenUnderOtherAbstractions) {
    ServiceContainer container;
    // The implementation class is the key, so AB under IA blocks AB under IB although the two
    // abstractions do not clash.
    AddSingletonService<AB, IA>(container);
    EXPECT_EQ(
        MessageOf<System::InvalidOperationException>([&] { AddTransientService<AB, IB>(container); }),
        "Unable to add a new service of type 'ContainerTests.AB'. The service container already contains a "
        "service with the same type.");
    EXPECT_EQ(container.Count(), 4);
    // The refused call must not leave a binding to IB behind.
    EXPECT_EQ(GetService<IB>(container), nullptr);
}

// One row of the table below. The number of earlier registrations also picks the class that is
// added next, so with three adders the list may hold two entries at most.
struct ExclusivityCase {
    const char* name;
    std::vector<ServiceBindingOptions> before;  // registrations already bound to IX, in order
    ServiceBindingOptions added;
    const char* error;  // null when accepted; else the message's tail
};

class Exclusivity : public ::testing::TestWithParam<ExclusivityCase> {};

TEST_P(Exclusivity, DecidesWhetherAnotherBindingIsAccepted) {
    const ExclusivityCase& c = GetParam();
    ServiceContainer container;
    // Each adder uses a class of its own, since repeating one would be refused for a different
    // reason. Position i registers the class whose Id is i + 1.
    std::vector<std::function<void(ServiceBindingOptions)>> add = {
        [&](ServiceBindingOptions o) { AddSingletonService<X1, IX>(container, o); },
        [&](ServiceBindingOptions o) { AddSingletonService<X2, IX>(container, o); },
        [&](ServiceBindingOptions o) { AddSingletonService<X3, IX>(container, o); },
    };
    for (std::size_t i = 0; i < c.before.size(); ++i) add[i](c.before[i]);
    const int count = container.Count();
    if (c.error == nullptr) {
        add[c.before.size()](c.added);
        EXPECT_EQ(container.Count(), count + 1);
        // A single lookup answers the latest registration: after two earlier ones the added class
        // is X3, with the Id 3.
        EXPECT_EQ(GetService<IX>(container)->Id(), static_cast<int>(c.before.size()) + 1);
        return;
    }
    // The class about to be refused: with one earlier registration it is X2.
    const std::string name = "ContainerTests.X" + std::to_string(c.before.size() + 1);
    std::string message =
        MessageOf<System::InvalidOperationException>([&] { add[c.before.size()](c.added); });
    // Replaces the three characters of the placeholder. Every error text in the table must contain
    // it, because replace throws when find comes back empty-handed.
    EXPECT_EQ(message, std::string(c.error).replace(std::string(c.error).find("{0}"), 3, name));
    EXPECT_EQ(container.Count(), count);
    // The services bound before the refusal are still all there.
    EXPECT_EQ(GetServices<IX>(container)->Count(), c.before.size());
}

// Expected whenever the abstraction already has an exclusive owner, whether or not the newcomer
// asks for exclusivity.
constexpr const char* reservedExclusive =
    "Unable to make a binding between a service of type '{0}' and a service abstraction of type "
    "'ContainerTests.IX' "
    "because the abstraction is already reserved by another service and marked as exclusive.";
// Expected when the present bindings are plain ones and the newcomer asks to be exclusive.
constexpr const char* reservedByOthers =
    "Unable to make an exclusive binding between a service of type '{0}' and a service abstraction of type "
    "'ContainerTests.IX' because the abstraction is already reserved by other services.";

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    ServiceContainerRegistration, Exclusivity,
    ::testing::Values(
        ExclusivityCase{"NoneOnEmpty", {}, ServiceBindingOptions::None, nullptr},
        ExclusivityCase{"ExclusiveOnEmpty", {}, ServiceBindingOptions::Exclusive, nullptr},
        ExclusivityCase{"NoneAfterNone", {ServiceBindingOptions::None}, ServiceBindingOptions::None, nullptr},
        ExclusivityCase{"NoneAfterTwoNone",
                        {ServiceBindingOptions::None, ServiceBindingOptions::None},
                        ServiceBindingOptions::None,
                        nullptr},
        ExclusivityCase{"NoneAfterExclusive",
                        {ServiceBindingOptions::Exclusive},
                        ServiceBindingOptions::None,
                        reservedExclusive},
        ExclusivityCase{"ExclusiveAfterExclusive",
                        {ServiceBindingOptions::Exclusive},
                        ServiceBindingOptions::Exclusive,
                        reservedExclusive},
        ExclusivityCase{"ExclusiveAfterNone",
                        {ServiceBindingOptions::None},
                        ServiceBindingOptions::Exclusive,
                        reservedByOthers},
        ExclusivityCase{"ExclusiveAfterTwoNone",
                        {ServiceBindingOptions::None, ServiceBindingOptions::None},
                        ServiceBindingOptions::Exclusive,
                        reservedByOthers}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceContainerRegistration, FailingSecondBindingStoresNeitherBindingNorRegistration) {
    ServiceContainer container;
    AddSingletonService<X1, IX>(container, ServiceBindingOptions::Exclusive);

    // The binding of X2 to itself could be accepted, but the one to IX meets the exclusive X1. The
    // good binding stands first, so the container must undo or hold back work that already seemed
    // fine.
    ServiceDescriptor<> twoBindings(ServiceLifetime::Singleton, TypeOf<X2>(),
                                    {Bind(TypeOf<X2>()), Bind(TypeOf<IX>())});
    EXPECT_THROW(container.AddService(twoBindings), System::InvalidOperationException);
    // The three built-ins and X1.
    EXPECT_EQ(container.Count(), 4);
    // Neither the implementation entry nor the first binding was kept.
    EXPECT_EQ(GetService<X2>(container), nullptr);
    // This would be refused as a duplicate class if the failed attempt had left its implementation
    // entry.
    AddSingletonService<X2, X2>(container);
    EXPECT_EQ(GetService<X2>(container)->Id(), 2);
}

TEST(ServiceContainerRegistration, BindingToAnAbstractionTheClassLacksIsRefused) {
    ServiceContainer container;
    // The untyped descriptor compiles with any pair of types, so the mismatch can be found only
    // when the service is added.
    ServiceDescriptor<> wrong(ServiceLifetime::Singleton, TypeOf<A>(), {Bind(TypeOf<IB>())});
    EXPECT_EQ(MessageOf<System::InvalidCastException>([&] { container.AddService(wrong); }),
              "A service of type 'ContainerTests.A' cannot be resolved by type 'ContainerTests.IB'. Ensure "
              "the service "
              "of type 'ContainerTests.A' inherits all required abstractions.");
    EXPECT_EQ(container.Count(), 3);

    auto instance = std::make_shared<A>();
    auto fluent = CreateService(container, TypeOf<B>());
    // B does implement IB, so the binding is right; what does not fit is the instance, an A
    // declared for the class B. The fluent calls only gather settings, and the error comes from
    // the closing AsSingleton.
    fluent.SetImplementationInstance(instance, TypeOf<A>()).BindTo<IB>();
    EXPECT_EQ(MessageOf<System::ArgumentException>([&] { fluent.AsSingleton(); }),
              "A service type 'ContainerTests.B' is not assignable from service implementation type "
              "'ContainerTests.A'.");
    EXPECT_EQ(container.Count(), 3);
}

TEST(ServiceContainerRegistration, MessagesWriteTypesByDisplayName) {
    ServiceContainer container;
    // These three succeed, which also shows that two instantiations of Box count as different
    // classes. Registering each again below provokes the message that carries its name.
    AddSingletonService<Holder::Inner, IA>(container);
    AddSingletonService<Box<int>, IA>(container);
    AddSingletonService<Box<std::vector<std::string>>, IA>(container);
    struct Case {
        std::function<void()> add;
        const char* name;
    };
    std::vector<Case> cases = {
        {[&] { AddSingletonService<Holder::Inner, IA>(container); }, "ContainerTests.Holder+Inner"},
        {[&] { AddSingletonService<Box<int>, IA>(container); }, "ContainerTests.Box<int>"},
        {[&] { AddSingletonService<Box<std::vector<std::string>>, IA>(container); },
         "ContainerTests.Box<System.Collections.Generic.List<string>>"},
    };
    // The names cover a nested class, a generic argument with a short name, and one that is itself
    // generic: the vector of strings is written as a List<string>.
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf<System::InvalidOperationException>(c.add),
                  std::string("Unable to add a new service of type '") + c.name +
                      "'. The service container already contains a service with the same type.");
    }
}

TEST(ServiceContainerRegistration, TypedFluentInstanceIsKeyedByTheDeclaredType) {
    ServiceContainer container;
    auto instance = std::make_shared<A>();
    // The pointer's static type decides the key, so this registration is filed under IA and not
    // under A.
    CreateService<IA>(container, std::shared_ptr<IA>(instance)).BindTo<IA>().AsSingleton();
    EXPECT_EQ(GetService<IA>(container), instance);
    // The class itself is still free to register; a second IA-keyed registration is not.
    AddSingletonService<A, A>(container);
    // The A2 object is also passed as an IA, whose key is taken, so the message names IA and not
    // A2.
    EXPECT_EQ(
        MessageOf<System::InvalidOperationException>(
            [&] { CreateService<IA>(container, std::make_shared<A2>()).BindTo<IA>().AsSingleton(); }),
        "Unable to add a new service of type 'ContainerTests.IA'. The service container already contains a "
        "service with the same type.");
}

TEST(ServiceContainerRegistration, UntypedFluentInstanceIsKeyedByItsRunTimeClass) {
    ServiceContainer container;
    auto instance = std::make_shared<RootedA>();
    // The static type says nothing here, so the key is read from the object itself and becomes
    // RootedA.
    CreateService(container, std::shared_ptr<System::Object>(instance)).BindTo<IA>().AsSingleton();
    EXPECT_EQ(GetService<IA>(container), std::shared_ptr<IA>(instance));
    // The extra parentheses stop the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((AddSingletonService<RootedA, IA>(container)), System::InvalidOperationException);
}

TEST(ServiceContainerRegistration, QueueFormRegistersAnErasedInstanceUnderItsClass) {
    ServiceContainer container;
    // The result is dereferenced at once, so the name must match the description of AB exactly;
    // Find answers null for an unknown one.
    const System::Type& serviceClass = *System::Type::Find("ContainerTests.AB");
    // The pointer carries no static class, so the class has to travel beside it into the
    // registration.
    ObjectPtr service = serviceClass.CreateInstance();
    CreateService(container, serviceClass)
        .BindTo(TypeOf<IB>(), ServiceBindingOptions::None)
        .SetImplementationInstance(service, serviceClass)
        .AsSingleton();
    auto asB = GetService<IB>(container);
    ASSERT_NE(asB, nullptr);
    // The IB part does not lie at the start of an AB. The dynamic_cast leads back to the whole
    // object, so both sides give the same address if the stored instance was handed out.
    EXPECT_EQ(dynamic_cast<AB*>(asB.get()), static_cast<AB*>(service.get()));
    // AB implements IA as well, but an abstraction that was not bound is not answered.
    EXPECT_EQ(GetService<IA>(container), nullptr);
}

TEST(ServiceContainerRegistration, RemoveNeedsAnEqualDescriptor) {
    auto instance = std::make_shared<X1>();
    // A second object of the same class: instances are compared by identity, not by content.
    auto otherInstance = std::make_shared<X1>();
    ServiceDescriptor<X1>::Factory factory([](IServiceProvider&) { return std::make_shared<X1>(); });
    // Has the same body as the first factory and still counts as a different one.
    ServiceDescriptor<X1>::Factory otherFactory([](IServiceProvider&) { return std::make_shared<X1>(); });
    const std::vector<ServiceBinding> both = {Bind(TypeOf<IX>()), Bind(TypeOf<X1>())};

    // Holds functions that build descriptors, so the registered and the removed one are separate
    // objects and a match has to come from their content.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<IServiceDescriptor>()> registered;
        std::function<std::unique_ptr<IServiceDescriptor>()> removed;
        bool equal;
    };
    // Passes its arguments on to whichever descriptor constructor fits them.
    auto typed = [&](auto... args) { return std::make_unique<ServiceDescriptor<X1>>(args...); };
    std::vector<Case> cases = {
        {"same type plan", [&] { return typed(ServiceLifetime::Singleton, both); },
         [&] { return typed(ServiceLifetime::Singleton, both); }, true},
        {"other lifetime", [&] { return typed(ServiceLifetime::Singleton, both); },
         [&] { return typed(ServiceLifetime::Transient, both); }, false},
        {"bindings reordered", [&] { return typed(ServiceLifetime::Singleton, both); },
         [&] {
             // The vector type is spelled out because a bare braced list cannot be deduced for an
             // auto parameter.
             return typed(ServiceLifetime::Singleton, std::vector<ServiceBinding>{both[1], both[0]});
         },
         false},
        {"one binding fewer", [&] { return typed(ServiceLifetime::Singleton, both); },
         [&] { return typed(ServiceLifetime::Singleton, std::vector<ServiceBinding>{both[0]}); }, false},
        {"other options", [&] { return typed(ServiceLifetime::Singleton, both); },
         [&] {
             return typed(
                 ServiceLifetime::Singleton,
                 std::vector<ServiceBinding>{Bind(TypeOf<IX>(), ServiceBindingOptions::Exclusive), both[1]});
         },
         false},
        {"same instance", [&] { return typed(instance, both); }, [&] { return typed(instance, both); }, true},
        {"same instance untyped view", [&] { return typed(instance, both); },
         [&] {
             // Built through the untyped form, yet equal: the same instance, class and bindings
             // count, not the template argument of the descriptor.
             return std::make_unique<ServiceDescriptor<>>(ServiceObject{instance, &TypeOf<X1>()}, both);
         },
         true},
        {"other instance", [&] { return typed(instance, both); }, [&] { return typed(otherInstance, both); },
         false},
        {"same factory", [&] { return typed(ServiceLifetime::Scoped, both, factory); },
         [&] { return typed(ServiceLifetime::Scoped, both, factory); }, true},
        {"other factory", [&] { return typed(ServiceLifetime::Scoped, both, factory); },
         [&] { return typed(ServiceLifetime::Scoped, both, otherFactory); }, false},
        {"factory against none", [&] { return typed(ServiceLifetime::Scoped, both, factory); },
         [&] { return typed(ServiceLifetime::Scoped, both); }, false},
        {"other class", [&] { return typed(ServiceLifetime::Singleton, both); },
         [&] {
             return std::make_unique<ServiceDescriptor<>>(ServiceLifetime::Singleton, TypeOf<X3>(),
                                                          std::vector<ServiceBinding>{both[0]});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceContainer container;
        // X2 goes in first, so it is the service that IX falls back to once X1 is removed.
        AddSingletonService<X2, IX>(container);
        container.AddService(*c.registered());
        EXPECT_EQ(container.RemoveService(*c.removed()), c.equal);
        // Three built-ins, X2 and X1 make 5, and a successful removal leaves 4.
        EXPECT_EQ(container.Count(), c.equal ? 4 : 5);
        // The latest IX registration answers, so the Id is 1 while X1 is there and 2 when it is
        // gone.
        EXPECT_EQ(GetService<IX>(container)->Id(), c.equal ? 2 : 1);
        // X1 is also bound to itself in these rows, and a removal has to clear that binding too.
        EXPECT_EQ(GetService<X1>(container) == nullptr, c.equal);
    }
}

TEST(ServiceContainerRegistration, RemovingTheLastEntityForgetsTheAbstraction) {
    ServiceContainer container;
    AddSingletonService<X1, IX>(container, ServiceBindingOptions::Exclusive);
    // Repeats by hand what the helper registered. The exclusive option must be given again, since
    // a difference in options prevents a match.
    ServiceDescriptor<X1> registered(ServiceLifetime::Singleton,
                                     {Bind(TypeOf<IX>(), ServiceBindingOptions::Exclusive)});
    ASSERT_TRUE(container.RemoveService(registered));
    // Removing something that is no longer there answers false and does not throw.
    EXPECT_FALSE(container.RemoveService(registered));
    EXPECT_EQ(container.Count(), 3);
    EXPECT_EQ(GetService<IX>(container), nullptr);
    // The exclusive mark went with the abstraction's last entity.
    AddSingletonService<X2, IX>(container);
    AddSingletonService<X3, IX>(container);
    EXPECT_EQ(GetServices<IX>(container)->Count(), 2u);
}

TEST(ServiceContainerRegistration, DisposedContainerRefusesRegistrationAndRemoval) {
    ServiceContainer container;
    // From here on, adding, removing and opening a scope are all expected to throw; RemoveService
    // does not fall back to answering false.
    container.Dispose();
    ServiceDescriptor<X1> descriptor(ServiceLifetime::Singleton, {Bind(TypeOf<IX>())});
    EXPECT_EQ(MessageOf<System::ObjectDisposedException>([&] { container.AddService(descriptor); }),
              "Cannot access a disposed object.\nObject name: 'IServiceContainer'.");
    EXPECT_THROW(container.RemoveService(descriptor), System::ObjectDisposedException);
    EXPECT_THROW(container.CreateScope(), System::ObjectDisposedException);
}

// Validates entities directly, without a container. Each row breaks a rule that the valid entity
// at the end keeps, and the expected text shows which check reports it.
TEST(ServiceContainerRegistration, ValidateReportsEachInconsistency) {
    auto instance = std::make_shared<A>();
    ServiceFactory factory([](IServiceProvider&) { return std::make_shared<A>(); });
    auto entity = [](ServiceLifetime lifetime, std::vector<ServiceBinding> bindings, const System::Type* type,
                     ServiceObject instance, ServiceFactory factory) {
        return std::make_unique<ServiceEntity>(lifetime, std::move(bindings), type, std::move(instance),
                                               std::move(factory));
    };
    // Pairs the object with its class; the two must agree because the pointer alone no longer
    // tells the type.
    ServiceObject inst{instance, &TypeOf<A>()};
    std::vector<std::pair<std::unique_ptr<ServiceEntity>, std::string>> cases;
    cases.emplace_back(entity(ServiceLifetime::Singleton, {Bind(TypeOf<IA>())}, nullptr, {}, nullptr),
                       "Value cannot be null. (Parameter 'ImplementationType')");
    cases.emplace_back(entity(ServiceLifetime::Singleton, {}, &TypeOf<A>(), {}, nullptr),
                       "Bindings is null or empty.");
    // B does not implement IA either, so the expected text also shows that the instance is checked
    // before the bindings.
    cases.emplace_back(entity(ServiceLifetime::Singleton, {Bind(TypeOf<IA>())}, &TypeOf<B>(), inst, nullptr),
                       "A service type 'ContainerTests.B' is not assignable from service implementation type "
                       "'ContainerTests.A'.");
    cases.emplace_back(entity(ServiceLifetime::Singleton, {Bind(TypeOf<IA>())}, &TypeOf<A>(), inst, factory),
                       "Ambiguous between ImplementationInstance and ImplementationFactory.");
    // An instance is one ready object, so it cannot serve a lifetime that calls for one object per
    // scope.
    cases.emplace_back(entity(ServiceLifetime::Scoped, {Bind(TypeOf<IA>())}, &TypeOf<A>(), inst, nullptr),
                       "A service implementation defined by ImplementationInstance can only be a singleton.");
    // With neither an instance nor a factory the type itself must be built, which an interface
    // cannot be.
    cases.emplace_back(entity(ServiceLifetime::Singleton, {Bind(TypeOf<IA>())}, &TypeOf<IA>(), {}, nullptr),
                       "Cannot instantiate implementation type 'ContainerTests.IA'.");
    cases.emplace_back(
        entity(ServiceLifetime::Singleton, {Bind(TypeOf<IB>())}, &TypeOf<A>(), {}, nullptr),
        "A service of type 'ContainerTests.A' cannot be resolved by type 'ContainerTests.IB'. Ensure the "
        "service of type 'ContainerTests.A' inherits all required abstractions.");
    for (const auto& [subject, message] : cases) {
        // The rows throw different kinds of exceptions, so the common base is caught and only the
        // text is compared.
        EXPECT_EQ(MessageOf<System::Exception>([&] { subject->Validate(); }), message);
    }
    // Class, instance, binding and lifetime agree here, so validation must stay silent.
    EXPECT_NO_THROW(
        entity(ServiceLifetime::Singleton, {Bind(TypeOf<IA>())}, &TypeOf<A>(), inst, nullptr)->Validate());
}

TEST(ServiceContainerRegistration, EntityCollectionKeepsOrderAndRefusesPositionsOutsideIt) {
    auto first = std::make_shared<ServiceEntity>(ServiceLifetime::Singleton,
                                                 std::vector<ServiceBinding>{Bind(TypeOf<IX>())},
                                                 &TypeOf<X1>(), ServiceObject{}, nullptr);
    auto second = std::make_shared<ServiceEntity>(ServiceLifetime::Singleton,
                                                  std::vector<ServiceBinding>{Bind(TypeOf<IX>())},
                                                  &TypeOf<X2>(), ServiceObject{}, nullptr);
    ServiceEntityCollection empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Count(), 0);
    // Position 0 already lies outside an empty collection.
    EXPECT_THROW(empty[0], System::IndexOutOfRangeException);

    // Add answers the resulting collection, which the test carries on in a new variable; Remove
    // works the same way.
    ServiceEntityCollection one = empty.Add(first, first->Bindings[0]);
    EXPECT_EQ(one.Count(), 1);
    // Comparing addresses shows that the collection refers to the given entity and not to a copy.
    EXPECT_EQ(&one[0], first.get());
    EXPECT_THROW(one[1], System::IndexOutOfRangeException);

    ServiceEntityCollection two = one.Add(second, second->Bindings[0]);
    EXPECT_EQ(two.Count(), 2);
    EXPECT_EQ(&two[0], first.get());
    EXPECT_EQ(&two.Last(), second.get());
    // Negative positions are refused like those past the end.
    EXPECT_THROW(two[-1], System::IndexOutOfRangeException);

    // Removing the first entity closes the gap, so the second moves from position 1 to 0.
    ServiceEntityCollection back = two.Remove(*first);
    EXPECT_EQ(back.Count(), 1);
    EXPECT_EQ(&back[0], second.get());
    EXPECT_TRUE(back.Remove(*second).Empty());
}

TEST(ServiceContainerRegistration, AbstractionLookupOnAnEntity) {
    // IA is bound twice with different options, which makes the direction of the search visible.
    ServiceEntity entity(
        ServiceLifetime::Singleton,
        {Bind(TypeOf<IA>()), Bind(TypeOf<IB>()), Bind(TypeOf<IA>(), ServiceBindingOptions::Exclusive)},
        &TypeOf<AB>(), ServiceObject{}, nullptr);
    EXPECT_TRUE(entity.ContainsServiceAbstraction(TypeOf<IB>()));
    // Only the bindings are searched; the entity's own class does not count unless it is bound.
    EXPECT_FALSE(entity.ContainsServiceAbstraction(TypeOf<AB>()));
    // Searched from the last binding.
    EXPECT_EQ(entity.GetServiceAbstraction(TypeOf<IA>()).Options, ServiceBindingOptions::Exclusive);
    // An abstraction that was not bound gives an error here, whereas the lookup above answers
    // false.
    EXPECT_EQ(MessageOf<System::InvalidCastException>([&] { entity.GetServiceAbstraction(TypeOf<IC>()); }),
              "A service of type 'ContainerTests.AB' cannot be resolved by type 'ContainerTests.IC'. Ensure "
              "the service "
              "of type 'ContainerTests.AB' inherits all required abstractions.");
}

TEST(ServiceContainerRegistration, UntypedFactoryObjectOfAnotherClassIsNotHandedOut) {
    ServiceContainer container;
    auto fluent = CreateService(container, TypeOf<A>());
    // The factory answers a plain Object, so the compiler cannot see that its class is wrong and
    // the check has to happen on resolution.
    fluent.SetImplementationFactory([](IServiceProvider&) -> std::shared_ptr<System::Object> {
        return std::make_shared<RootedA>();  // an IA, but not the registered class A
    });
    fluent.BindTo<IA>().AsTransient();
    // The object would satisfy IA, but the answer is null because it is not the registered class.
    EXPECT_EQ(GetService<IA>(container), nullptr);

    // The same kind of factory under its matching class does resolve, so the null above came from
    // the class mismatch. This registration is also the later one for IA and therefore the one
    // that answers.
    auto rooted = CreateService(container, TypeOf<RootedA>());
    rooted.SetImplementationFactory(
        [](IServiceProvider&) -> std::shared_ptr<System::Object> { return std::make_shared<RootedA>(); });
    rooted.BindTo<IA>().AsTransient();
    ASSERT_NE(GetService<IA>(container), nullptr);
    EXPECT_EQ(GetService<IA>(container)->Name(), "RootedA");
}

TEST(ServiceContainerRegistration, ContainerTypesAreKnownByQualifiedName) {
    for (const char* name :
         {"Modules.Atrium.Ioc.IServiceProvider", "Modules.Atrium.Ioc.IServiceScopeFactory",
          "Modules.Atrium.Ioc.IServiceScope", "Modules.Atrium.Ioc.IServiceContainer",
          "Modules.Atrium.Ioc.ServiceContainer", "Modules.Atrium.Ioc.ServiceProviderEngine",
          "Modules.Atrium.Ioc.ServiceProviderEngineScope"}) {
        const System::Type* type = System::Type::Find(name);
        // Stops at the first unknown name, since the next line uses the pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->DisplayName(), name);
    }
    const System::Type& containerType = *System::Type::Find("Modules.Atrium.Ioc.ServiceContainer");
    EXPECT_TRUE(TypeOf<IServiceContainer>().IsAssignableFrom(containerType));
    EXPECT_TRUE(TypeOf<IServiceProvider>().IsAssignableFrom(containerType));
    // The order matters: Cast first moves the untyped pointer to the IServiceContainer part of the
    // object, and static_pointer_cast then restores the type without adjusting the address.
    auto made = std::static_pointer_cast<IServiceContainer>(
        containerType.Cast(containerType.CreateInstance(), TypeOf<IServiceContainer>()));
    ASSERT_NE(made, nullptr);
    // A container created through its type description must start with its built-in services too.
    EXPECT_EQ(made->Count(), 3);
}
