/*
 * Tests the service locator together with its container, the start-up queue, the resource store
 * and scene templates. The locator is global, so the fixture resets it around each test. Queues
 * built here without a container register into the locator's own, which is why their services can
 * be read back through it. The later tests destroy the scene objects behind such services and
 * check that lookups stop answering with them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/Services.h"
#include "framework/core/locator/example/ExampleServices.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

using Modules::General::Services;
using namespace Modules::General::Abstraction;
namespace Example = Modules::General::InitializationQueue::Example;

namespace LocatorTests {

// The smallest privacy manager that can be registered; the tests care about which object answers,
// not about its values.
class FakePrivacy : public IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() const override { return true; }
    bool WasPersonalDataDeleted() const override { return false; }
    void WasPersonalDataDeleted(bool) override {}
    void GetTermsAndPolicyURI(System::Action<bool, std::string>) override {}
};
// A second class for the same interface, used to tell a later registration from an earlier one and
// a matching class from a wrong one.
class OtherPrivacy : public FakePrivacy {};

// Settings records of the resource store, served as engine services.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual int Value() const = 0;
};
class Settings : public ISettings {
public:
    // The value lets a test recognize a copy: equal values at different addresses.
    explicit Settings(int value = 0) : value(value) {}
    int Value() const override { return value; }
    int value;
};
class OtherSettings : public Settings {
    using Settings::Settings;
};

// A privacy manager that lives on a scene object, so the start-up queue makes it from a template.
class PrivacyComponent : public Engine::Component, public FakePrivacy {};

}  // namespace LocatorTests

CREAMLINE_DECLARE_TYPE(LocatorTests::FakePrivacy);
CREAMLINE_DECLARE_TYPE(LocatorTests::OtherPrivacy);

CREAMLINE_DECLARE_TYPE(LocatorTests::ISettings);
CREAMLINE_DECLARE_TYPE(LocatorTests::Settings);
CREAMLINE_DECLARE_TYPE(LocatorTests::OtherSettings);
CREAMLINE_DECLARE_TYPE(LocatorTests::PrivacyComponent);

CREAMLINE_TYPE(LocatorTests::FakePrivacy, "LocatorTests.FakePrivacy") {
    b.Implements<Modules::General::Abstraction::IPrivacyManager>().Constructor<>();
}
CREAMLINE_TYPE(LocatorTests::OtherPrivacy, "LocatorTests.OtherPrivacy") {
    b.Base<LocatorTests::FakePrivacy>().Implements<Modules::General::Abstraction::IPrivacyManager>().Constructor<>();
}
CREAMLINE_TYPE(LocatorTests::ISettings, "LocatorTests.ISettings") { b.Interface(); }
// Described without a constructor: the tests get these objects from a stored asset or hand in an
// instance.
CREAMLINE_TYPE(LocatorTests::Settings, "LocatorTests.Settings") { b.Implements<LocatorTests::ISettings>(); }
CREAMLINE_TYPE(LocatorTests::OtherSettings, "LocatorTests.OtherSettings") {
    b.Base<LocatorTests::Settings>().Implements<LocatorTests::ISettings>();
}
// Also has no constructor in its description, since it is made as a component on an object built
// from a template. The declaration is what lets the queue accept it.
CREAMLINE_TYPE(LocatorTests::PrivacyComponent, "LocatorTests.PrivacyComponent") {
    b.Implements<Modules::General::Abstraction::IPrivacyManager>().Declare(
        Modules::General::InitializationQueue::InitQueueService::Bound<Modules::General::Abstraction::IPrivacyManager>(-100));
}

// Resets the locator on both sides of a test, so that no registration or cached accessor answer
// carries over.
class ServicesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Services::Reset();
    }
    void TearDown() override {
        // Comes before the engine is taken down, so the locator lets go of its services first,
        // including those that live on scene objects.
        Services::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ServicesTest, AccessorKeepsTheFirstNonEmptyAnswer) {
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
    // An empty answer must not be cached, or the registration below would never be seen.
    EXPECT_EQ(Services::PrivacyManager(), nullptr) << "asked again while nothing is registered";

    auto first = std::make_shared<LocatorTests::FakePrivacy>();
    Services::CreateServiceSingleton<IPrivacyManager, LocatorTests::FakePrivacy>(first);
    auto found = Services::PrivacyManager();
    EXPECT_EQ(found, std::static_pointer_cast<IPrivacyManager>(first));

    // A later registration for the interface answers the container, but the accessor keeps its first.
    Services::CreateServiceSingleton<IPrivacyManager, LocatorTests::OtherPrivacy>(
        std::make_shared<LocatorTests::OtherPrivacy>());
    // The container now answers with the newer object, so the next line can only hold because of
    // the accessor's cache.
    EXPECT_NE(Services::GetService<IPrivacyManager>(), found);
    EXPECT_EQ(Services::PrivacyManager(), found);
}

// Accessors for contracts with no registered service answer null instead of throwing, and the
// container is there from the start and stays the same object.
TEST_F(ServicesTest, UnimplementedContractsAnswerNone) {
    EXPECT_EQ(Services::SoundManager(), nullptr);
    EXPECT_EQ(Services::AbTestService(), nullptr);
    EXPECT_EQ(Services::AtTrackingManager(), nullptr);
    EXPECT_EQ(Services::EventsSamplingService(), nullptr);
    EXPECT_EQ(Services::AdvertisingManager(), nullptr);
    EXPECT_NE(Services::Container(), nullptr);
    EXPECT_EQ(Services::Container(), Services::Container());
}

TEST_F(ServicesTest, RequiredServiceNamesTheMissingType) {
    try {
        Services::GetRequiredService<IPrivacyManager>();
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "There is no service of type 'Modules.General.Abstraction.IPrivacyManager'.");
    }
}

TEST_F(ServicesTest, InstanceOfAnotherClassRegistersNothing) {
    std::shared_ptr<IPrivacyManager> plain = std::make_shared<LocatorTests::FakePrivacy>();
    // The object really is a FakePrivacy, which is the base and not the requested class, so the
    // call registers nothing. The same object is accepted below, once its own class is named.
    Services::CreateServiceSingletonFrom<IPrivacyManager, LocatorTests::OtherPrivacy>(plain);
    EXPECT_EQ(Services::GetService<IPrivacyManager>(), nullptr);
    Services::CreateServiceSingletonFrom<IPrivacyManager, LocatorTests::FakePrivacy>(plain);
    EXPECT_EQ(Services::GetService<IPrivacyManager>(), plain);
}

// The services are added as A, B, C but start as C, B, A, so the declared orders win over the
// order of the calls.
TEST_F(ServicesTest, ExampleSetStartsInOrderWithTheTemplateService) {
    // ServiceC is a component, so the queue needs a template whose builder puts one on the new
    // object.
    auto templateC = Engine::Templates::Register("Examples/ServiceC", [](Engine::GameObject& root) {
        root.AddComponent<Example::ServiceC>();
    });
    std::vector<std::string> started;
    auto queue = std::make_shared<Modules::General::InitializationQueue::InitializationQueue>();
    // Attached before Apply, which runs the whole queue before it returns.
    queue->OnServicePreInit().Add([&](Modules::Atrium::Ioc::ServiceObject s) { started.push_back(s.Type->Name()); });
    bool done = false;
    queue->AddService<Example::ServiceA>()
        .AddService<Example::ServiceB>()
        .AddService<Example::ServiceC>(templateC)
        .SetOnComplete([&] { done = true; })
        .Apply();
    EXPECT_TRUE(done);
    EXPECT_EQ(started, (std::vector<std::string>{"ServiceC", "ServiceB", "ServiceA"}));
    auto c = Services::GetService<Example::IServiceC>();
    ASSERT_NE(c, nullptr);
    // The object's name shows that it was instantiated from the template: "Examples/ServiceC"
    // gives "ServiceC(Clone)".
    EXPECT_EQ(c->ObjectName(), "ServiceC(Clone)");
    auto a = Services::GetService<Example::IServiceA>();
    ASSERT_NE(a, nullptr);
    a->Test();
    EXPECT_EQ(std::dynamic_pointer_cast<Example::ServiceA>(a)->tests, 1);
}

// The template's builder adds nothing, so there is no component to start. The queue leaves that
// entry out, starts the other service and still reports completion.
TEST_F(ServicesTest, TemplateWithoutTheComponentIsSkipped) {
    auto empty = Engine::Templates::Register("Examples/Empty", [](Engine::GameObject&) {});
    bool done = false;
    Modules::General::InitializationQueue::InitializationQueue queue;
    // The mock answers for the same interface as ServiceA, which the last check relies on.
    queue.AddService<Example::ServiceC>(empty).AddService<Example::ServiceAMock>().SetOnComplete([&] { done = true; }).Apply();
    EXPECT_TRUE(done);
    EXPECT_EQ(Services::GetService<Example::IServiceC>(), nullptr);
    EXPECT_NE(Services::GetService<Example::IServiceA>(), nullptr);
}

// Describes services step by step on the locator's container. Path and binding only collect
// settings; the registration takes effect with AsSingleton, as the lookups before and after it
// show.
TEST_F(ServicesTest, EngineServicesAreDescribedOnTheLocatorsContainer) {
    auto asset = std::make_shared<LocatorTests::Settings>(5);
    Engine::Resources::Add<LocatorTests::Settings>("Tests/Settings", asset);
    auto fromStore = Services::CreateEngineService<LocatorTests::Settings>();
    fromStore.SetPathToResource("Tests/Settings").BindTo<LocatorTests::ISettings>();
    EXPECT_EQ(Services::GetService<LocatorTests::ISettings>(), nullptr) << "not applied yet";
    fromStore.AsSingleton();
    auto copy = Services::GetService<LocatorTests::ISettings>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Value(), 5);
    EXPECT_NE(copy.get(), static_cast<LocatorTests::ISettings*>(asset.get())) << "a fresh copy of the asset";
    // The store is global too, so the asset is taken out by hand. The copy already served isn't
    // touched and is compared again below.
    Engine::Resources::Remove("Tests/Settings");

    // The instance form serves the instance itself, loading nothing.
    auto instance = std::make_shared<LocatorTests::OtherSettings>(7);
    auto given = Services::CreateEngineService<LocatorTests::ISettings, LocatorTests::OtherSettings>(instance);
    EXPECT_EQ(Services::GetService<LocatorTests::ISettings>(), copy) << "not applied yet";
    given.AsSingleton();
    // The newer registration takes over the interface, this time with the given object itself
    // instead of a copy.
    EXPECT_EQ(Services::GetService<LocatorTests::ISettings>(), std::static_pointer_cast<LocatorTests::ISettings>(instance));
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

// A service made from a template lives as long as its scene object: once the object is destroyed
// the container, the locator and its caches answer none (and say why), never the freed object.
TEST_F(ServicesTest, TemplateServiceAnswersNoneOnceItsObjectIsDestroyed) {
    auto prefabC = Engine::Templates::Register("Examples/ServiceC", [](Engine::GameObject& root) {
        root.AddComponent<Example::ServiceC>();
    });
    auto prefabPrivacy = Engine::Templates::Register("Tests/Privacy", [](Engine::GameObject& root) {
        root.AddComponent<LocatorTests::PrivacyComponent>();
    });
    Modules::General::InitializationQueue::InitializationQueue queue;
    queue.AddService<Example::ServiceC>(prefabC).AddService<LocatorTests::PrivacyComponent>(prefabPrivacy).Apply();

    auto c = Services::GetService<Example::IServiceC>();
    ASSERT_NE(c, nullptr);
    // The raw pointer is taken because the service pointer is dropped next. Without that, the test
    // itself would keep the service referenced while its object is destroyed.
    Engine::GameObject* objectC = std::dynamic_pointer_cast<Example::ServiceC>(c)->gameObject();
    c.reset();
    auto privacy = Services::PrivacyManager();
    ASSERT_NE(privacy, nullptr);
    // Goes from the interface to the component class, which are unrelated except through this
    // object, so it takes a dynamic cast. The reference form throws if another class answered.
    Engine::GameObject* objectPrivacy = dynamic_cast<LocatorTests::PrivacyComponent&>(*privacy).gameObject();
    privacy.reset();

    // The two objects take different routes: this one is gone when the call returns, the other is
    // only marked. Lookups must answer none for both.
    Engine::Object::DestroyImmediate(objectC);
    Engine::Object::Destroy(objectPrivacy);  // absent at once, freed at the end of the frame
    EXPECT_EQ(Services::GetService<Example::IServiceC>(), nullptr);
    EXPECT_EQ(Services::PrivacyManager(), nullptr) << "the cached answer is dropped";
    // A required lookup treats a destroyed service like one that was never registered.
    EXPECT_THROW(Services::GetRequiredService<IPrivacyManager>(), System::InvalidOperationException);
    EXPECT_TRUE(log().ContainsError("Modules.General.InitializationQueue.Example.ServiceC"));
    EXPECT_TRUE(log().ContainsError("LocatorTests.PrivacyComponent"));
    // Carries the second object past its real deletion, so the check that follows covers the freed
    // object and not just the marked one.
    StepFrames(1);
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
}

TEST_F(ServicesTest, SchedulerMadeFromATemplateIsReplacedOnceDestroyed) {
    using Modules::General::Scheduler;
    auto prefab = Engine::Templates::Register("Tests/Scheduler", [](Engine::GameObject& root) {
        root.AddComponent<Scheduler>();
    });
    Modules::General::InitializationQueue::InitializationQueue queue;
    // Makes the component from the template and registers it; the instance accessor below must
    // then find this scheduler, not create another.
    queue.AddService<Scheduler>(prefab).Apply();
    Scheduler& first = Scheduler::Instance();
    ASSERT_EQ(Services::GetService<Modules::General::Abstraction::IScheduler>().get(),
              static_cast<Modules::General::Abstraction::IScheduler*>(&first));

    // From here on the first reference is dangling and must not be used.
    Engine::Object::DestroyImmediate(first.gameObject());
    // Checked before the instance accessor is called again: the container by itself answers none,
    // and it is that next call that provides a replacement.
    EXPECT_EQ(Services::GetService<Modules::General::Abstraction::IScheduler>(), nullptr);
    Scheduler& second = Scheduler::Instance();
    EXPECT_TRUE(second.IsAlive());
    int runs = 0;
    // Proves that the replacement really works: with a delay of zero the callback has run exactly
    // once after one frame.
    second.CallMethodWithDelay(&runs, [&runs] { ++runs; }, 0.0f, false);
    StepFrames(1);
    EXPECT_EQ(runs, 1);
}
