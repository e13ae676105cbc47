#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "kits/debug_panel/DebugPanel.h"

namespace {

using Kits::DebugPanel::DebugPanel;
using Kits::DebugPanel::OptionContainer;

class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        DebugPanel::Reset();
    }
    void TearDown() override {
        DebugPanel::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }

    std::shared_ptr<OptionContainer> Container(std::string name, int& calls) {
        auto container = std::make_shared<OptionContainer>();
        container->name = std::move(name);
        container->operations.push_back({"Run", System::Action<>([&calls] { ++calls; })});
        container->operations.push_back(
            {"Fail", System::Action<>([] { throw std::runtime_error("broken"); })});
        return container;
    }

    Engine::LogCapture log;
};

TEST_F(DebugPanelTest, ContainersAreListedOnceAfterTheStartAndTheirOperationsRunByName) {
    int calls = 0;
    auto common = Container("Common", calls);
    DebugPanel::AddOptionContainer(common);
    EXPECT_TRUE(DebugPanel::Containers().empty());
    EXPECT_TRUE(log.ContainsError("before the panel started"));

    DebugPanel::Initialize();
    DebugPanel::AddOptionContainer(common);
    DebugPanel::AddOptionContainer(common);
    ASSERT_EQ(DebugPanel::Containers().size(), 1u);
    EXPECT_TRUE(DebugPanel::Invoke("Common", "Run"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DebugPanel::Invoke("Common", "Missing"));
    EXPECT_FALSE(DebugPanel::Invoke("Nowhere", "Run"));
    EXPECT_FALSE(DebugPanel::Invoke("Common", "Fail"));
    EXPECT_TRUE(log.ContainsError("Common.Fail failed: broken"));

    DebugPanel::RemoveOptionContainer(common);
    DebugPanel::RemoveOptionContainer(common);
    EXPECT_TRUE(DebugPanel::Containers().empty());
    EXPECT_FALSE(DebugPanel::Invoke("Common", "Run"));
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugPanelTest, TrafficIsRecordedAsJsonLines) {
    int calls = 0;
    auto prefs = Container("Prefs", calls);
    DebugPanel::Initialize();
    DebugPanel::Initialize();
    DebugPanel::AddOptionContainer(prefs);
    DebugPanel::Invoke("Prefs", "Run");
    DebugPanel::RemoveOptionContainer(prefs);
    EXPECT_EQ(
        DebugPanel::Traffic(),
        (std::vector<std::string>{R"({"event":"initialize"})",
                                  R"({"container":"Prefs","event":"add","operations":["Run","Fail"]})",
                                  R"({"container":"Prefs","event":"invoke","operation":"Run"})",
                                  R"({"container":"Prefs","event":"remove","operations":["Run","Fail"]})"}));
}

}  // namespace
