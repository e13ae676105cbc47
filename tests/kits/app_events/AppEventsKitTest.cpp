/*
 * Checks the app events kit by making its calls and reading them back from two places: the
 * simulator, which keeps reports, sessions and errors, and the outbox, which keeps a line for each
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/app_events/AppEvents.h"
#include "kits/app_events/Simulator.h"
#include "kits/common/Outbox.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::AppEvents;
using Json = nlohmann::ordered_json;

class AppEventsKitTest : public Testing::DataFolderFixture {};

TEST_F(AppEventsKitTest, ReportsAreKeptInOrderAndMarkedWhenSentBeforeActivation) {
    // Sent before Activate on purpose: an early report is kept and marked, not dropped.
    AppEvents::ReportEvent("early", Json{{"a", 1}});
    AppEventsConfig config;
    config.apiKey = "0123456789abcdef";
    AppEvents::Activate(config);
    AppEvents::ReportEvent("level_start", Json{{"level_number", 3}, {"level_type", "normal"}});
    AppEvents::SendEventsBuffer();

    ASSERT_EQ(Simulator::Events().size(), 2u);
    EXPECT_TRUE(Simulator::Events()[0].beforeActivation);
    EXPECT_FALSE(Simulator::Events()[1].beforeActivation);
    // The JSON type keeps insertion order, so the text comparison also fails if the parameters are
    // reordered.
    EXPECT_EQ(Simulator::Events()[1].parameters.dump(), R"({"level_number":3,"level_type":"normal"})");
    EXPECT_EQ(Simulator::ActivationCount(), 1);
    EXPECT_EQ(Simulator::LastConfig(), config);
    EXPECT_EQ(Simulator::BufferSends(), 1);
}

TEST_F(AppEventsKitTest, TheOutboxHoldsEachCallWithTheKeyMasked) {
    AppEventsConfig config;
    config.apiKey = "0123456789abcdef";
    AppEvents::Activate(config);
    AppEvents::PauseSession();
    AppEvents::ResumeSession();
    AppEvents::ReportErrorFromLog("boom", "at Frame()");

    const std::vector<Json> lines = Kits::Outbox::Lines("app_events");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "Activate");
    // Only the last four characters of the key survive the mask: 0123456789abcdef becomes
    // ****cdef.
    EXPECT_EQ(lines[0]["config"]["apiKey"], "****cdef");
    // Searches the whole line, so the full key may not appear under another field either.
    EXPECT_EQ(lines[0].dump().find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(lines[1]["call"], "PauseSession");
    EXPECT_EQ(Simulator::SessionCalls(), (std::vector<std::string>{"pause", "resume"}));
    // The message and the stack trace are joined by a line break into one entry.
    EXPECT_EQ(Simulator::Errors(), (std::vector<std::string>{"boom\nat Frame()"}));
}

}  // namespace
