/*
 * Checks how a ServiceContainer resolves services: which registration answers, which constructor
 * is picked, which lookups share an object, and what disposal does to the objects made. The tests
 * register types through the extension functions, resolve them from the container or from a scope
 * it created, and compare identity, ids or exact error text. MessageOf turns an expected throw
 * into a string, and Ids turns a resolved list into numbers. The Journal is shared state outside
 * the containers, so tests that read it clear it after resolving and before disposing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "tests/framework/container/ContainerTestTypes.h"

using namespace Modules::Atrium::Ioc;
using namespace ContainerTests;
using System::TypeOf;

namespace {

// E is named by the caller and F is deduced. An exception not derived from E passes through to the
// framework and fails the test there. If nothing is thrown, a failure is recorded and an empty
// string returned, so the caller's comparison still runs.
template <class E, class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    // ADD_FAILURE rather than FAIL, because FAIL returns without a value and so does not compile
    // in a function returning a string.
    ADD_FAILURE() << "no error of the expected kind";
    return {};
}

std::shared_ptr<ServiceContainerOptions> Options(bool captureTransients, bool injectDefaults) {
    auto options = std::make_shared<ServiceContainerOptions>();
    options->CaptureDisposableTransientServices = captureTransients;
    options->AllowToInjectDefaults = injectDefaults;
    return options;
}

// Keeps the list's order, so comparing the result checks sequence as well as membership. Items are
// dereferenced without a null test.
std::vector<int> Ids(const ServiceList<IX>& list) {
    std::vector<int> ids;
    for (const auto& item : list) ids.push_back(item->Id());
    return ids;
}

}  // namespace

TEST(ServiceContainerResolution, LastRegistrationAnswersAndListsKeepRegistrationOrder) {
    ServiceContainer container;
    AddSingletonService<X1, IX>(container);
    AddSingletonService<X2, IX>(container);
    EXPECT_EQ(GetService<IX>(container)->Id(), 2);
    auto all = GetServices<IX>(container);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Ids(*all), (std::vector<int>{1, 2}));
    // The descriptor is a new object, so removal has to match on what it describes, not on
    // identity. IX has already been resolved to X2 by now; the next lookup must still fall back to
    // X1.
    EXPECT_TRUE(container.RemoveService(ServiceDescriptor<X2>(
        ServiceLifetime::Singleton, {ServiceBinding{&TypeOf<IX>(), ServiceBindingOptions::None}})));
    EXPECT_EQ(GetService<IX>(container)->Id(), 1);
}

// The registrations give ids 3, 1, 2 and mix three lifetimes, so a list sorted by id or grouped by
// lifetime would not match.
TEST(ServiceContainerResolution, EveryCollectionContractListsTheBoundServices) {
    ServiceContainer container;
    AddTransientService<X3, IX>(container);
    AddSingletonService<X1, IX>(container);
    AddScopedService<X2, IX>(container);
    namespace G = System::Collections::Generic;
    // Nothing is registered under these collection types; the container builds the answer from the
    // bindings of the element type IX.
    auto list = GetService<G::IReadOnlyList<std::shared_ptr<IX>>>(container);
    auto collection = GetService<G::IReadOnlyCollection<std::shared_ptr<IX>>>(container);
    auto sequence = GetService<G::IEnumerable<std::shared_ptr<IX>>>(container);
    ASSERT_TRUE(list && collection && sequence);
    EXPECT_EQ(Ids(*list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(collection->Count(), 3u);
    std::vector<int> ids;
    for (const auto& item : *sequence) ids.push_back(item->Id());
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
    // The untyped form answers the same list.
    auto untyped = std::static_pointer_cast<ServiceList<IX>>(GetServices(container, TypeOf<IX>()));
    // The static cast above is unchecked. It holds because the runtime type passed in, IX, is also
    // the element type of the ServiceList it is cast to.
    EXPECT_EQ(Ids(*untyped), (std::vector<int>{3, 1, 2}));
}

TEST(ServiceContainerResolution, NothingBoundAnswersNoneAndTheRequiredFormsNameTheType) {
    ServiceContainer container;
    EXPECT_EQ(GetService<IA>(container), nullptr);
    EXPECT_EQ(GetServices<IA>(container), nullptr);  // none, not an empty list
    EXPECT_EQ(GetServices(container, TypeOf<IA>()), nullptr);
    // One text serves all four required forms: the plural ones also name the element type IA, not
    // a list type.
    const std::string missing = "There is no service of type 'ContainerTests.IA'.";
    EXPECT_EQ(MessageOf<System::InvalidOperationException>([&] { GetRequiredService<IA>(container); }),
              missing);
    EXPECT_EQ(
        MessageOf<System::InvalidOperationException>([&] { GetRequiredService(container, TypeOf<IA>()); }),
        missing);
    EXPECT_EQ(MessageOf<System::InvalidOperationException>([&] { GetRequiredServices<IA>(container); }),
              missing);
    EXPECT_EQ(
        MessageOf<System::InvalidOperationException>([&] { GetRequiredServices(container, TypeOf<IA>()); }),
        missing);
    // The miss was recorded; a later registration under the abstraction still answers.
    AddSingletonService<A, IA>(container);
    EXPECT_EQ(GetRequiredService<IA>(container)->Name(), "A");
    EXPECT_EQ(GetRequiredServices<IA>(container)->Count(), 1u);
}

TEST(ServiceContainerResolution, AnObjectOfTwoAbstractionsIsAnsweredAtTheRightPart) {
    ServiceContainer container;
    // Both bindings belong to one singleton registration, so the two lookups must reach the same
    // object.
    CreateService<AB>(container).BindTo<IA>().BindTo<IB>().AsSingleton();
    auto a = GetService<IA>(container);
    auto b = GetService<IB>(container);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Name(), "AB");
    // The IA and IB parts of one object can lie at different addresses, so both pointers are cast
    // back to AB before they are compared.
    EXPECT_EQ(dynamic_cast<AB*>(b.get()), dynamic_cast<AB*>(a.get()));
    EXPECT_EQ(GetService<AB>(container), nullptr);  // not bound to its own class
}

// One row of expectations per lifetime. Scoped, for example, is true, false, true: one object
// within a scope, different objects in two scopes, and one object for repeated lookups on the
// container, which acts as a scope of its own.
struct LifetimeCase {
    const char* name;
    ServiceLifetime lifetime;
    bool sameInOneScope;
    bool sameAcrossScopes;
    bool rootLikeSingleton;  // resolved twice from the container itself: one object
};

class Lifetimes : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(Lifetimes, DecideWhichResolutionsShareAnObject) {
    const LifetimeCase& c = GetParam();
    ServiceContainer container;
    // SetLifetime takes the lifetime as a value, which lets one test body serve every row. The
    // chain ends with Apply here, while the AsSingleton chain above has no such call.
    CreateService<A>(container).BindTo<IA>().SetLifetime(c.lifetime).Apply();
    auto first = container.CreateScope();
    auto second = container.CreateScope();
    // Held in a variable so the object stays alive during the comparisons. Otherwise a later
    // transient could be allocated at the same address and look like the same object.
    auto inFirst = GetService<IA>(*first);
    EXPECT_EQ(inFirst == GetService<IA>(*first), c.sameInOneScope);
    EXPECT_EQ(inFirst == GetService<IA>(*second), c.sameAcrossScopes);
    EXPECT_EQ(GetService<IA>(container) == GetService<IA>(container), c.rootLikeSingleton);
}

// The lambda names each generated test after its row. The framework requires such names to be
// unique and made of valid identifier characters.
INSTANTIATE_TEST_SUITE_P(
    ServiceContainerResolution, Lifetimes,
    ::testing::Values(LifetimeCase{"Singleton", ServiceLifetime::Singleton, true, true, true},
                      LifetimeCase{"Scoped", ServiceLifetime::Scoped, true, false, true},
                      LifetimeCase{"Transient", ServiceLifetime::Transient, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceContainerResolution, SingletonMadeInAScopeIsTheContainersOwn) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    auto scope = container.CreateScope();
    auto fromScope = GetService<IA>(*scope);
    // The scope that first caused the singleton to be made is gone before the container is asked,
    // so the object must be kept by the container and not by that scope.
    scope->Dispose();
    EXPECT_EQ(GetService<IA>(container), fromScope);
}

TEST(ServiceContainerResolution, BuiltInsInAScopeAnswerTheEngineWhileAFactoryGetsTheScope) {
    ServiceContainer container;
    IServiceProvider* seen = nullptr;
    // Transient, so the factory runs during the lookup on the scope below and records the provider
    // it was handed.
    AddTransientService<A, IA>(container, [&](IServiceProvider& provider) {
        seen = &provider;
        return std::make_shared<A>();
    });
    auto scope = container.CreateScope();
    auto engine = GetService<IServiceContainer>(container);
    EXPECT_EQ(GetService<IServiceContainer>(*scope), engine);
    EXPECT_EQ(scope->ServiceContainer(), engine);
    // A dynamic_cast to void* yields the start of the complete object, which makes pointers to
    // different interfaces comparable.
    EXPECT_EQ(dynamic_cast<void*>(GetService<IServiceProvider>(*scope).get()),
              dynamic_cast<void*>(engine.get()));
    EXPECT_EQ(dynamic_cast<void*>(GetService<IServiceScopeFactory>(*scope).get()),
              dynamic_cast<void*>(engine.get()));
    // The result is dropped; the call is made for the factory's write to seen.
    GetService<IA>(*scope);
    EXPECT_EQ(seen, static_cast<IServiceProvider*>(scope.get()));
    // A scoped service asked through the scope's container lives in the root scope.
    AddScopedService<B, IB>(container);
    EXPECT_EQ(GetService<IB>(*scope->ServiceContainer()), GetService<IB>(container));
    EXPECT_NE(GetService<IB>(*scope), GetService<IB>(container));
}

TEST(ServiceContainerResolution, ConstructorCanReceiveTheContainer) {
    ServiceContainer container;
    // IServiceContainer is not registered here: the container supplies itself as the constructor
    // argument.
    AddTransientService<NeedsContainer, NeedsContainer>(container);
    auto made = GetService<NeedsContainer>(container);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->container, GetService<IServiceContainer>(container));
}

TEST(ServiceContainerResolution, ConstructorWithMostResolvableParametersIsChosen) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    AddTransientService<PairOrSingle, PairOrSingle>(container);
    // IB is not there yet, and the plan is built once: the one-parameter constructor stays chosen.
    auto single = GetService<PairOrSingle>(container);
    EXPECT_EQ(single->used, 1);

    // A fresh container is needed, since adding IB to the first one would not change the
    // constructor already chosen there.
    ServiceContainer both;
    AddSingletonService<A, IA>(both);
    AddSingletonService<B, IB>(both);
    AddTransientService<PairOrSingle, PairOrSingle>(both);
    auto pair = GetService<PairOrSingle>(both);
    EXPECT_EQ(pair->used, 2);
    EXPECT_EQ(pair->a, GetService<IA>(both));
    EXPECT_EQ(pair->b, GetService<IB>(both));
}

TEST(ServiceContainerResolution, ConstructorSelectionFailuresCarryTheirTexts) {
    struct Case {
        const char* name;
        std::function<void(ServiceContainer&)> add;
        std::function<void(ServiceContainer&)> resolve;
        std::string message;
    };
    // Each row registers services, then resolves one type and expects the complete text, newlines
    // included. NeedsC fails because IC is not registered.
    std::vector<Case> cases = {
        {"ambiguous",
         [](ServiceContainer& c) {
             // With IA, IB and IC all available, both constructors can be satisfied. The
             // two-parameter one does not win by count alone, because it does not cover the IC
             // parameter of the other, so the choice is ambiguous.
             AddSingletonService<A, IA>(c);
             AddSingletonService<B, IB>(c);
             AddSingletonService<C, IC>(c);
             AddTransientService<PairOrOther, PairOrOther>(c);
         },
         [](ServiceContainer& c) { GetService<PairOrOther>(c); },
         "Unable to activate type 'ContainerTests.PairOrOther'. The following constructors are ambiguous:\n"
         "Void .ctor(ContainerTests.IA, ContainerTests.IB)\nVoid .ctor(ContainerTests.IC)"},
        {"no usable constructor", [](ServiceContainer& c) { AddTransientService<NeedsC, NeedsC>(c); },
         [](ServiceContainer& c) { GetService<NeedsC>(c); },
         "No constructor for type 'ContainerTests.NeedsC' can be instantiated using services from the "
         "service "
         "container and default values."},
        {"no public constructor",
         [](ServiceContainer& c) { AddTransientService<Unconstructible, Unconstructible>(c); },
         [](ServiceContainer& c) { GetService<Unconstructible>(c); },
         "A suitable constructor for type 'ContainerTests.Unconstructible' could not be located. Ensure the "
         "type is "
         "concrete and services are registered for all parameters of a public constructor."},
        {"circular",
         [](ServiceContainer& c) {
             // Registering a cycle succeeds; it is detected when ICycleA is resolved. The chain in
             // the message lists implementation types and ends with the one it began with.
             AddTransientService<CycleA, ICycleA>(c);
             AddTransientService<CycleB, ICycleB>(c);
         },
         [](ServiceContainer& c) { GetService<ICycleA>(c); },
         "A circular dependency was detected for the service of type 'ContainerTests.CycleA'.\n"
         "ContainerTests.CycleA ->\nContainerTests.CycleB ->\nContainerTests.CycleA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceContainer container;
        // Called outside MessageOf, so an error raised while registering cannot pass for the
        // expected resolution error.
        c.add(container);
        EXPECT_EQ(MessageOf<System::InvalidOperationException>([&] { c.resolve(container); }), c.message);
        // A failed plan is not kept: the next resolution fails the same way.
        EXPECT_EQ(MessageOf<System::InvalidOperationException>([&] { c.resolve(container); }), c.message);
    }
}

TEST(ServiceContainerResolution, ParameterlessConstructorIsTheFallback) {
    ServiceContainer container;
    AddTransientService<NeedsCOrNothing, NeedsCOrNothing>(container);
    // IC is not registered, so the constructor that needs it is ruled out and used stays 0.
    EXPECT_EQ(GetService<NeedsCOrNothing>(container)->used, 0);
}

TEST(ServiceContainerResolution, InjectingDefaultsPassesNoneForUnresolvableParameters) {
    // The same registration throws "No constructor for type" under the default options in the
    // table above; with AllowToInjectDefaults set, the missing IC becomes a null pointer.
    ServiceContainer container(Options(false, true));
    AddTransientService<NeedsC, NeedsC>(container);
    auto made = GetService<NeedsC>(container);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->c, nullptr);
}

TEST(ServiceContainerResolution, EnumerableParameterReceivesEveryRegistrationInOrder) {
    ServiceContainer container;
    // X2 goes in before X1, so registration order gives {2, 1} and an order by id would fail. The
    // lifetimes differ as well.
    AddSingletonService<X2, IX>(container);
    AddTransientService<X1, IX>(container);
    AddTransientService<Collector, Collector>(container);
    auto collector = GetService<Collector>(container);
    std::vector<int> ids;
    for (const auto& item : collector->items) ids.push_back(item->Id());
    EXPECT_EQ(ids, (std::vector<int>{2, 1}));
}

TEST(ServiceContainerResolution, ConstructionErrorsPassUnchanged) {
    ServiceContainer container;
    AddSingletonService<ThrowingConstructor, IA>(container);
    // Catching FormatException itself shows that the container does not wrap a constructor's error
    // in one of its own.
    EXPECT_EQ(MessageOf<System::FormatException>([&] { GetService<IA>(container); }), "bad settings");
    // Nothing was cached: the next resolution tries again.
    EXPECT_THROW(GetService<IA>(container), System::FormatException);
}

TEST(ServiceContainerResolution, RegisteredInstanceIsAnsweredAsItIs) {
    ServiceContainer container;
    auto instance = std::make_shared<TrackedA>();
    AddSingletonService<TrackedA, IA>(container, instance);
    auto scope = container.CreateScope();
    EXPECT_EQ(GetService<IA>(*scope), std::shared_ptr<IA>(instance));
    Journal::Clear();
    scope->Dispose();
    container.Dispose();
    EXPECT_TRUE(Journal::Read().empty());  // never disposed by the container
}

// Objects that keep the container they live in: a registered instance and a made singleton.
TEST(ServiceContainerResolution, DisposalLetsGoOfObjectsThatKeepTheContainer) {
    // The container holds these objects and they hold the container, a cycle that reference
    // counting alone cannot free. Dispose has to break it.
    auto container = std::make_shared<ServiceContainer>();
    auto instance = std::make_shared<NeedsContainer>(container);
    AddSingletonService<NeedsContainer, NeedsContainer>(*container, instance);
    AddSingletonService<KeepsContainer, KeepsContainer>(*container);
    ASSERT_EQ(GetService<NeedsContainer>(*container), instance);
    // Only a weak pointer is kept, so the container is what keeps this singleton alive. The check
    // that it has not expired yet gives the later expiry its meaning.
    std::weak_ptr<KeepsContainer> made = GetService<KeepsContainer>(*container);
    ASSERT_FALSE(made.expired());
    std::weak_ptr<NeedsContainer> registered = instance;
    std::weak_ptr<ServiceContainer> watched = container;
    // The test's own strong reference must go, or registered could not expire whatever Dispose
    // does.
    instance.reset();
    container->Dispose();
    container.reset();
    EXPECT_TRUE(registered.expired());
    EXPECT_TRUE(made.expired());
    EXPECT_TRUE(watched.expired());
}

TEST(ServiceContainerResolution, DisposalRunsNewestFirstAndOnlyOnce) {
    ServiceContainer container;
    AddSingletonService<TrackedA, IA>(container);
    AddScopedService<TrackedB, IB>(container);
    AddSingletonService<TrackedC, IC>(container);
    GetService<IA>(container);
    GetService<IB>(container);  // scoped, from the container: held by the root scope
    GetService<IC>(container);
    Journal::Clear();
    container.Dispose();
    // Created as A, B, C and disposed as C, B, A. The scoped TrackedB falls between the two
    // singletons, so the root scope's objects and the singletons share one order.
    EXPECT_EQ(Journal::Read(),
              (std::vector<std::string>{"dispose TrackedC", "dispose TrackedB", "dispose TrackedA"}));
    container.Dispose();
    // The journal is not cleared between the two calls, so a size of 3 means the second Dispose
    // added nothing.
    EXPECT_EQ(Journal::Read().size(), 3u);
    EXPECT_EQ(MessageOf<System::ObjectDisposedException>([&] { GetService<IA>(container); }),
              "Cannot access a disposed object.\nObject name: 'IServiceContainer'.");
}

TEST(ServiceContainerResolution, ScopeDisposesItsOwnObjectsAndThenRefusesLookups) {
    ServiceContainer container;
    AddSingletonService<TrackedA, IA>(container);
    AddScopedService<TrackedB, IB>(container);
    auto scope = container.CreateScope();
    GetService<IA>(*scope);
    GetService<IB>(*scope);
    Journal::Clear();
    scope->Dispose();
    // TrackedA was also resolved through this scope, but as a singleton it belongs to the
    // container and is absent here.
    EXPECT_EQ(Journal::Read(), (std::vector<std::string>{"dispose TrackedB"}));
    EXPECT_EQ(MessageOf<System::ObjectDisposedException>([&] { GetService<IB>(*scope); }),
              "Cannot access a disposed object.\nObject name: 'IServiceProvider'.");
    EXPECT_NE(GetService<IA>(container), nullptr);  // the container and its singleton live on
}

TEST(ServiceContainerResolution, TransientsAreTrackedOnlyWhenAsked) {
    for (bool capture : {false, true}) {
        SCOPED_TRACE(capture);
        ServiceContainer container(Options(capture, false));
        AddTransientService<TrackedA, IA>(container);
        auto scope = container.CreateScope();
        GetService<IA>(*scope);
        GetService<IA>(*scope);
        // Cleared after the lookups, so only what the scope's Dispose writes is counted: 2 entries
        // for two captured transients, 0 without capture.
        Journal::Clear();
        scope->Dispose();
        EXPECT_EQ(Journal::Read().size(), capture ? 2u : 0u);
    }
}

TEST(ServiceContainerResolution, ThrowingDisposalStillDisposesTheRestThenThrowsOneAggregate) {
    ServiceContainer container;
    // Creation order alternates plain and failing types: A, X, C, Y. In reverse, each failure is
    // followed by an object that must still be disposed: Y fails, then C; X fails, then A.
    AddSingletonService<TrackedA, IA>(container);
    AddSingletonService<FailingX, IX>(container);
    AddSingletonService<TrackedC, IC>(container);
    AddSingletonService<FailingY, IB>(container);
    GetService<IA>(container);
    GetService<IX>(container);
    GetService<IC>(container);
    GetService<IB>(container);
    Journal::Clear();
    try {
        container.Dispose();
        FAIL() << "no aggregate";
    } catch (const System::AggregateException& error) {
        // An ASSERT, because the lines below index elements 0 and 1. The inner errors come in
        // disposal order, so FailingY is first.
        ASSERT_EQ(error.InnerExceptions().size(), 2u);
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[0]), "cannot dispose FailingY");
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[1]), "cannot dispose FailingX");
    }
    EXPECT_EQ(Journal::Read(), (std::vector<std::string>{"dispose FailingY", "dispose TrackedC",
                                                         "dispose FailingX", "dispose TrackedA"}));
    // The container counts as disposed although Dispose threw: a second call neither retries nor
    // throws, and lookups are refused.
    EXPECT_NO_THROW(container.Dispose());
    EXPECT_THROW(GetService<IA>(container), System::ObjectDisposedException);
}
