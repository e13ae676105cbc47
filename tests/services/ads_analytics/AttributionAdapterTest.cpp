/*
 * Runs the attribution adapter against the kit's simulator and checks which kit calls it makes,
 * and when it reports itself initialized in relation to them. Consent and a developer key are both
 * needed before the kit starts. Consent may arrive before Initialize or after it, and the adapter
 * reports in either case. Start merges the simulator's call list with the adapter's report into
 * one sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/attribution/Simulator.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"
#include "services/ads_analytics/AttributionConsent.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Kits::Attribution::Simulator;
using Modules::Attribution::AttributionAnalyticsServiceImplementor;
using Modules::Attribution::AttributionConsent;
using Modules::Attribution::QxAttributionSettings;
using Modules::General::ServicesInitialization::IInitializable;
using Modules::General::ServicesInitialization::InitializationStatus;

class AttributionAdapterTest : public Testing::DataFolderFixture {
protected:
    static std::shared_ptr<QxAttributionSettings> Settings(const std::string& devKey) {
        auto settings = std::make_shared<QxAttributionSettings>();
        settings->devKey = devKey;
        settings->appID = "id000000001";
        return settings;
    }
    // The kit's calls, with "reported <status>" where the adapter reported.
    std::vector<std::string> Start(AttributionAnalyticsServiceImplementor& adapter) {
        // The handler must be added before Initialize, because the report can be raised inside
        // that call. It copies the kit calls made so far and then adds its marker, which fixes the
        // report's place among them.
        adapter.OnServiceInitialized().Add(System::Action<IInitializable*, InitializationStatus>(
            [this](IInitializable*, InitializationStatus s) {
                for (const std::string& call : Simulator::Calls()) seen.push_back(call);
                seen.push_back(std::string("reported ") + ToString(s));
            }));
        adapter.Initialize();
        std::vector<std::string> all = seen;
        const std::vector<std::string> calls = Simulator::Calls();
        // Only calls made after the report are still to be added. With init, start and the marker
        // in seen, CountCalls gives 2, so copying begins at index 2 with adrevenue.start.
        for (std::size_t i = CountCalls(); i < calls.size(); ++i) all.push_back(calls[i]);
        return all;
    }
    // Counts the entries that are kit calls. Searching backwards from position 0 matches only at
    // the start of the text, so this is a prefix test for the markers.
    std::size_t CountCalls() const {
        std::size_t n = 0;
        for (const std::string& s : seen)
            if (s.rfind("reported", 0) != 0) ++n;
        return n;
    }
    std::vector<std::string> seen;
};

TEST_F(AttributionAdapterTest, ConsentDecidesWhetherTheKitStarts) {
    struct Case {
        const char* name;
        std::optional<bool> consent;
        std::vector<std::string> expected;
    };
    // Refusal and a missing value look the same from outside: the adapter reports Success without
    // touching the kit, so start-up never hangs on the player's answer.
    const std::vector<Case> cases{
        {"consent", true, {"init", "start", "reported Success", "adrevenue.start"}},
        {"refused", false, {"reported Success"}},
        {"no value yet", std::nullopt, {"reported Success"}},
    };
    for (const Case& c : cases) {
        // Each case needs fresh fixture state. Tearing down first closes the set-up the test
        // framework already made, and the framework's own tear-down closes the last one, so the
        // pairs stay balanced. The list seen is a plain member and has to be cleared separately.
        TearDown();
        SetUp();
        seen.clear();
        AttributionAnalyticsServiceImplementor adapter(Settings("devkey-0001"));
        if (c.consent) adapter.SetUserConsent(*c.consent);
        EXPECT_EQ(Start(adapter), c.expected) << c.name;
        EXPECT_EQ(AttributionAnalyticsServiceImplementor::IsKitStarted(), c.consent == true) << c.name;
        if (c.consent == true) {
            EXPECT_EQ(Simulator::DevKey(), "devkey-0001");
        }
    }
}

TEST_F(AttributionAdapterTest, AStartThatWaitedGoesOnWhenConsentArrives) {
    AttributionAnalyticsServiceImplementor adapter(Settings("devkey-0001"));
    Start(adapter);
    adapter.SendEvent("complete_level_5", {});
    EXPECT_TRUE(Simulator::InAppEvents().empty()) << "not started yet";
    // The consent goes through the static setter, not the adapter, and still resumes the start
    // that was waiting.
    AttributionConsent::SetUserConsent(true);
    EXPECT_EQ(Simulator::Calls(), (std::vector<std::string>{"init", "start", "adrevenue.start"}));
    adapter.SendEvent("complete_level_5", {{"k", "v"}});
    // Only the second event is listed, so the one sent before the start was dropped and not
    // queued.
    EXPECT_EQ(Simulator::InAppEvents(),
              (std::vector<Simulator::InAppEvent>{{"complete_level_5", {{"k", "v"}}}})) << "name and map as given";
    AttributionConsent::SetUserConsent(true);
    EXPECT_EQ(Simulator::InitCount(), 1) << "started once";
}

TEST_F(AttributionAdapterTest, AnEmptyDeveloperKeyIsAnErrorAndAWarning) {
    AttributionAnalyticsServiceImplementor adapter(Settings(""));
    // Consent is given so that the empty key is the only thing left to stop the kit.
    adapter.SetUserConsent(true);
    EXPECT_EQ(Start(adapter), std::vector<std::string>{"reported Warning"});
    EXPECT_TRUE(log().Contains(Engine::LogType::Error, "no developer key"));
    EXPECT_EQ(Simulator::InitCount(), 0);
}

TEST_F(AttributionAdapterTest, PropertiesChangeNothingAndTheCrossPromoCallbackIsAnswered) {
    AttributionAnalyticsServiceImplementor adapter(Settings("devkey-0001"));
    adapter.SetUserProperty("p", "v");
    EXPECT_TRUE(Simulator::Calls().empty());
    std::optional<bool> answered;
    adapter.TrackCrossPromoImpression("app", {}, [&answered](bool ok) { answered = ok; });
    // An optional compared with false is equal only if the callback ran and passed false. An
    // unanswered callback leaves it empty and fails the check.
    EXPECT_EQ(answered, false);
    EXPECT_EQ(adapter.QxAttributionGetAttributionUID().rfind("attr-", 0), 0u);
}

}  // namespace
