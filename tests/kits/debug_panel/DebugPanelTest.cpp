/*
 * Checks the panel's registry of option containers: they can be added once the panel is
 * initialized, their operations are invoked by container and operation name, and removal makes
 * them unreachable. The same traffic is then read back from the outbox. Both tests build their
 * container with the fixture's helper, which offers one operation that counts and one that throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/common/Outbox.h"
#include "kits/debug_panel/DebugPanel.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Kits::DebugPanel::DebugPanel;
using Kits::DebugPanel::OptionContainer;

class DebugPanelTest : public Testing::DataFolderFixture {
protected:
    // "Run" holds a reference to calls, so the caller's counter must outlive the container.
    std::shared_ptr<OptionContainer> Container(std::string name, int& calls) {
        auto container = std::make_shared<OptionContainer>();
        container->name = std::move(name);
        container->operations.push_back({"Run", System::Action<>([&calls] { ++calls; })});
        container->operations.push_back(
            {"Fail", System::Action<>([] { throw std::runtime_error("broken"); })});
        return container;
    }
};

TEST_F(DebugPanelTest, ContainersAreListedOnceAfterTheStartAndTheirOperationsRunByName) {
    int calls = 0;
    auto common = Container("Common", calls);
    // Adding before Initialize is refused with an error in the log, and the container is not
    // remembered for later: the list has to be filled again after the start.
    DebugPanel::AddOptionContainer(common);
    EXPECT_TRUE(DebugPanel::Containers().empty());
    EXPECT_TRUE(log().ContainsError("before the panel started"));

    DebugPanel::Initialize();
    DebugPanel::AddOptionContainer(common);
    // The same pointer a second time changes nothing, so the size stays 1.
    DebugPanel::AddOptionContainer(common);
    ASSERT_EQ(DebugPanel::Containers().size(), 1u);
    EXPECT_TRUE(DebugPanel::Invoke("Common", "Run"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DebugPanel::Invoke("Common", "Missing"));
    EXPECT_FALSE(DebugPanel::Invoke("Nowhere", "Run"));
    // The exception stays inside Invoke, which turns it into false and a log entry naming
    // container and operation.
    EXPECT_FALSE(DebugPanel::Invoke("Common", "Fail"));
    EXPECT_TRUE(log().ContainsError("Common.Fail failed: broken"));

    DebugPanel::RemoveOptionContainer(common);
    // Removing a container that is no longer listed has no effect.
    DebugPanel::RemoveOptionContainer(common);
    EXPECT_TRUE(DebugPanel::Containers().empty());
    EXPECT_FALSE(DebugPanel::Invoke("Common", "Run"));
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugPanelTest, TrafficGoesToTheOutbox) {
    int calls = 0;
    auto prefs = Container("Prefs", calls);
    DebugPanel::Initialize();
    // A repeated Initialize leaves no trace: one "initialize" line is expected below.
    DebugPanel::Initialize();
    DebugPanel::AddOptionContainer(prefs);
    DebugPanel::Invoke("Prefs", "Run");
    DebugPanel::RemoveOptionContainer(prefs);
    std::vector<std::string> lines;
    for (const auto& line : Kits::Outbox::Lines("debug_panel")) lines.push_back(line.dump());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"event":"initialize"})",
                         R"({"event":"add","container":"Prefs","operations":["Run","Fail"]})",
                         R"({"event":"invoke","container":"Prefs","operation":"Run"})",
                         R"({"event":"remove","container":"Prefs","operations":["Run","Fail"]})"}));
    EXPECT_TRUE(std::filesystem::exists(Kits::Outbox::File("debug_panel")));
}

}  // namespace
