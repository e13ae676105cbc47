#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/locator/InitializationQueue.h"
#include "framework/core/locator/Services.h"
#include "framework/core/locator/example/ExampleServices.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

using Modules::General::Services;
using namespace Modules::General::Abstraction;
namespace Example = Modules::General::InitializationQueue::Example;

namespace LocatorTests {

class FakePrivacy : public IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() const override { return true; }
    bool WasPersonalDataDeleted() const override { return false; }
    void WasPersonalDataDeleted(bool) override {}
    void GetTermsAndPolicyURI(System::Action<bool, std::string>) override {}
};
class OtherPrivacy : public FakePrivacy {};

}  // namespace LocatorTests

CREAMLINE_DECLARE_TYPE(LocatorTests::FakePrivacy);
CREAMLINE_DECLARE_TYPE(LocatorTests::OtherPrivacy);

CREAMLINE_TYPE(LocatorTests::FakePrivacy, "LocatorTests.FakePrivacy") {
    b.Implements<Modules::General::Abstraction::IPrivacyManager>().Constructor<>();
}
CREAMLINE_TYPE(LocatorTests::OtherPrivacy, "LocatorTests.OtherPrivacy") {
    b.Base<LocatorTests::FakePrivacy>().Implements<Modules::General::Abstraction::IPrivacyManager>().Constructor<>();
}

class ServicesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Services::Reset();
    }
    void TearDown() override {
        Services::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ServicesTest, AccessorKeepsTheFirstNonEmptyAnswer) {
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
    EXPECT_EQ(Services::PrivacyManager(), nullptr) << "asked again while nothing is registered";

    auto first = std::make_shared<LocatorTests::FakePrivacy>();
    Services::CreateServiceSingleton<IPrivacyManager, LocatorTests::FakePrivacy>(first);
    auto found = Services::PrivacyManager();
    EXPECT_EQ(found, std::static_pointer_cast<IPrivacyManager>(first));

    // A later registration for the interface answers the container, but the accessor keeps its first.
    Services::CreateServiceSingleton<IPrivacyManager, LocatorTests::OtherPrivacy>(
        std::make_shared<LocatorTests::OtherPrivacy>());
    EXPECT_NE(Services::GetService<IPrivacyManager>(), found);
    EXPECT_EQ(Services::PrivacyManager(), found);
}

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
    Services::CreateServiceSingletonFrom<IPrivacyManager, LocatorTests::OtherPrivacy>(plain);
    EXPECT_EQ(Services::GetService<IPrivacyManager>(), nullptr);
    Services::CreateServiceSingletonFrom<IPrivacyManager, LocatorTests::FakePrivacy>(plain);
    EXPECT_EQ(Services::GetService<IPrivacyManager>(), plain);
}

TEST_F(ServicesTest, ExampleSetStartsInOrderWithTheTemplateService) {
    auto templateC = Engine::Templates::Register("Examples/ServiceC", [](Engine::GameObject& root) {
        root.AddComponent<Example::ServiceC>();
    });
    std::vector<std::string> started;
    auto queue = std::make_shared<Modules::General::InitializationQueue::InitializationQueue>();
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
    EXPECT_EQ(c->ObjectName(), "ServiceC(Clone)");
    auto a = Services::GetService<Example::IServiceA>();
    ASSERT_NE(a, nullptr);
    a->Test();
    EXPECT_EQ(std::dynamic_pointer_cast<Example::ServiceA>(a)->tests, 1);
}

TEST_F(ServicesTest, TemplateWithoutTheComponentIsSkipped) {
    auto empty = Engine::Templates::Register("Examples/Empty", [](Engine::GameObject&) {});
    bool done = false;
    Modules::General::InitializationQueue::InitializationQueue queue;
    queue.AddService<Example::ServiceC>(empty).AddService<Example::ServiceAMock>().SetOnComplete([&] { done = true; }).Apply();
    EXPECT_TRUE(done);
    EXPECT_EQ(Services::GetService<Example::IServiceC>(), nullptr);
    EXPECT_NE(Services::GetService<Example::IServiceA>(), nullptr);
}
