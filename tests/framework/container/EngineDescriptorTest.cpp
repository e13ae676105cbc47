/*
 * Checks services whose objects come from the engine's resource store. The fixture publishes a
 * record with the value 1 under a fixed path; each test registers a service through the fluent
 * calls, resolves it and compares values and pointers. The value tells which published record was
 * read, and the pointer tells a copy from the asset itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"
#include "framework/core/container/EngineFluentDescriptorExtensions.h"
#include "framework/core/container/ServiceContainer.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "runtime/Type.h"

namespace ContainerTests {

class IEngineRecord {
public:
    virtual ~IEngineRecord() = default;
    virtual int Value() const = 0;
};

class EngineRecord : public IEngineRecord {
public:
    explicit EngineRecord(int value = 0) : value(value) {}
    int Value() const override { return value; }
    int value;
};

}  // namespace ContainerTests

CREAMLINE_DECLARE_TYPE(ContainerTests::IEngineRecord);
CREAMLINE_DECLARE_TYPE(ContainerTests::EngineRecord);

CREAMLINE_TYPE(ContainerTests::IEngineRecord, "ContainerTests.IEngineRecord") {
    b.Interface();
}
// No constructor is described; in these tests the records come from the store or from an object
// handed to the registration.
CREAMLINE_TYPE(ContainerTests::EngineRecord, "ContainerTests.EngineRecord") {
    b.Implements<ContainerTests::IEngineRecord>();
}

using namespace Modules::Atrium::Ioc;
using namespace ContainerTests;

namespace {

constexpr const char* recordPath = "ContainerTests/EngineRecord";

class EngineDescriptor : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is process-wide, so TearDown has to switch it on again.
        Engine::Debug::SetEchoToStderr(false);
        Publish(1);
    }
    void TearDown() override {
        // The store outlives the fixture, so a record left behind would be visible to later tests.
        Engine::Resources::Remove(recordPath);
        Engine::Debug::SetEchoToStderr(true);
    }
    // Publishing again under the same path replaces the earlier record for later loads.
    std::shared_ptr<EngineRecord> Publish(int value) {
        auto record = std::make_shared<EngineRecord>(value);
        Engine::Resources::Add<EngineRecord>(recordPath, record);
        return record;
    }
    ServiceContainer container;
};

}  // namespace

TEST_F(EngineDescriptor, LoadsOnEveryCreationAndAnswersFreshCopies) {
    auto asset = Engine::Resources::Load<EngineRecord>(recordPath);
    CreateEngineService<EngineRecord>(container)
        .SetPathToResource(recordPath)
        .BindTo<IEngineRecord>()
        .AsTransient();
    auto first = GetService<IEngineRecord>(container);
    auto second = GetService<IEngineRecord>(container);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Value(), 1);
    EXPECT_NE(first, second);
    // Guards against handing out the stored asset, which a change through the service would then
    // alter for everyone.
    EXPECT_NE(first.get(), static_cast<IEngineRecord*>(asset.get()));
    // Only the store changes, not the registration, so the value 2 below can come only from a new
    // load.
    Publish(2);
    EXPECT_EQ(GetService<IEngineRecord>(container)->Value(), 2);  // loaded again
}

TEST_F(EngineDescriptor, KeptReferenceIsLoadedOnce) {
    CreateEngineService<EngineRecord>(container)
        .SetPathToResource(recordPath)
        .SetKeepReferenceToResource(true)
        .BindTo<IEngineRecord>()
        .AsTransient();
    EXPECT_EQ(GetService<IEngineRecord>(container)->Value(), 1);
    // The same replacement as in the test above, yet the kept reference still answers 1.
    Publish(2);
    EXPECT_EQ(GetService<IEngineRecord>(container)->Value(), 1);
}

TEST_F(EngineDescriptor, WithoutInstantiationTheAssetItselfIsTheService) {
    auto asset = Engine::Resources::Load<EngineRecord>(recordPath);
    CreateEngineService<EngineRecord>(container)
        .SetPathToResource(recordPath)
        .SetInstantiateOnDemand(false)
        .BindTo<IEngineRecord>()
        .AsTransient();
    // Equal pointers show that no copy was made.
    EXPECT_EQ(GetService<IEngineRecord>(container), std::shared_ptr<IEngineRecord>(asset));
}

TEST_F(EngineDescriptor, GivenReferenceIsCopiedAndUsedInstanceIsAnsweredAsItIs) {
    auto reference = std::make_shared<EngineRecord>(7);
    CreateEngineService<EngineRecord>(container)
        .SetReferenceToResource(reference)
        .BindTo<IEngineRecord>()
        .AsSingleton();
    auto made = GetService<IEngineRecord>(container);
    EXPECT_EQ(made->Value(), 7);
    // The same value under another address: the given reference served as the pattern for a copy.
    EXPECT_NE(made, std::shared_ptr<IEngineRecord>(reference));

    // A second container is needed because EngineRecord is already registered in the first, which
    // refuses the same class twice.
    ServiceContainer other;
    auto instance = std::make_shared<EngineRecord>(9);
    CreateEngineService<EngineRecord>(other)
        .SetInstantiateOnDemand(false)
        .SetImplementationInstance(instance)
        .SetUseInstance()
        .BindTo<IEngineRecord>()
        .AsSingleton();
    EXPECT_EQ(GetService<IEngineRecord>(other), std::shared_ptr<IEngineRecord>(instance));
}

TEST_F(EngineDescriptor, MissingResourceAnswersNoneAndIsLogged) {
    // The capture must exist before the service is resolved, since that is when the error is
    // logged.
    Engine::LogCapture log;
    CreateEngineService<EngineRecord>(container)
        .SetPathToResource("ContainerTests/Nothing")
        .BindTo<IEngineRecord>()
        .AsTransient();
    // Registering a path with no resource succeeds; the failure shows on resolution, as null and
    // an error that names the path.
    EXPECT_EQ(GetService<IEngineRecord>(container), nullptr);
    EXPECT_TRUE(log.ContainsError("ContainerTests/Nothing"));
}
