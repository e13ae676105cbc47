/*
 * Follows ad revenue and analytics events from the entry calls to the simulated kits, the buffer
 * file and the stored caches. An impression goes to the platform and attribution kits and, unless
 * it is a banner, to a started social kit, whose revenue entries are buffered in a file until they
 * leave as one purchase. The processor starts the back ends named in the settings and sends events
 * to those that have reported. The manager in front of it caches events in the preferences until a
 * processor is registered. The retention checks at the end need only the clock and the
 * preferences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/contracts/AnalyticsManagerSettings.h"
#include "framework/core/locator/Services.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "kits/analytics_platform/Simulator.h"
#include "kits/attribution/Simulator.h"
#include "kits/social/Simulator.h"
#include "runtime/DateTime.h"
#include "services/ads_analytics/AnalyticsManager.h"
#include "services/ads_analytics/AnalyticsProcessor.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"
#include "services/ads_analytics/CommonEvents.h"
#include "services/ads_analytics/CommonGameAnalyticsTracker.h"
#include "services/ads_analytics/InsightManager.h"
#include "services/ads_analytics/SocialAPI.h"
#include "services/ads_analytics/SocialPurchaseEventsFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/RecordingAnalyticsService.h"

namespace {

using Modules::Analytics::CommonEvents;
using Modules::Analytics::SocialPurchaseEvent;
using Modules::Analytics::SocialPurchaseEventsFile;
using Modules::General::ServicesInitialization::InitializationStatus;
namespace Services = Modules::General;

// The country code is what the platform event later shows as its location. The revenue in this
// record stays at 0.001 whatever amount a test passes, and the kits are expected to report the
// passed amount.
constexpr const char* kRecord = R"({"country_code":"DE","revenue":0.001})";

std::string FileText(const std::filesystem::path& path) {
    // Binary mode keeps line ends untouched, so the comparisons are byte for byte. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AdRevenueTest : public Testing::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Modules::Insight::InsightManager::SetUserConsent(true);
    }
    void StartSocial() {
        // Consent comes first so that the kit can start as the component is added; no frame is
        // stepped here, and the tests send impressions straight away.
        Tarv::SocialAPI::SetUserConsent(true);
        Engine::GameObject::Create("SocialAPI")->AddComponent<Tarv::SocialAPI>();
    }
    void StartAttribution() {
        auto settings = std::make_shared<Modules::Attribution::QxAttributionSettings>();
        settings->devKey = "devkey-0001";
        // When a case loop calls this again, the new adapter is built before the assignment
        // destroys the previous one.
        adapter = std::make_unique<Modules::Attribution::AttributionAnalyticsServiceImplementor>(settings);
        adapter->SetUserConsent(true);
        adapter->Initialize();
    }
    // Built anew on each call, so it follows the data folder when a test runs SetUp again.
    std::filesystem::path BufferFile() const { return DataFolder() / "social.data"; }
    std::unique_ptr<Modules::Attribution::AttributionAnalyticsServiceImplementor> adapter;
};

TEST_F(AdRevenueTest, NineInterstitialsMakeOnePurchaseOfTheirSumAndTheFileFollowsEachImpression) {
    StartSocial();
    for (int i = 0; i < 8; ++i) CommonEvents::SendImpressionData("interstitial", "netA", kRecord, "unit-1", 0.001);
    std::string eight = "[";
    // Builds the expected array with a comma before every element but the first.
    for (int i = 0; i < 8; ++i) eight += std::string(i ? "," : "") + "{\"revenue\":0.001}";
    EXPECT_EQ(FileText(BufferFile()), eight + "]\n");
    EXPECT_TRUE(Kits::Social::Simulator::Purchases().empty());

    // The ninth call spells the module with a capital letter and must still count with the eight
    // before it. It turns the buffer into a purchase and leaves an empty array in the file.
    CommonEvents::SendImpressionData("Interstitial", "netA", kRecord, "unit-1", 0.001);
    ASSERT_EQ(Kits::Social::Simulator::Purchases().size(), 1u);
    const auto purchase = Kits::Social::Simulator::Purchases()[0];
    // Added up step by step because the comparison is exact: nine additions of 0.001 can differ
    // from 9 * 0.001 in the last bits.
    double sum = 0.0;
    for (int i = 0; i < 9; ++i) sum += 0.001;
    EXPECT_EQ(purchase.amount, sum) << "the double sum, not a float";
    EXPECT_EQ(purchase.currency, "USD");
    EXPECT_EQ(purchase.parameters.dump(), R"({"sn_num_items":9,"sn_currency":"USD","sn_content_type":"ad_revenue"})");
    EXPECT_EQ(FileText(BufferFile()), "[]\n");
    // The single events do not wait for the purchase: nine impressions give nine of them.
    EXPECT_EQ(Kits::Social::Simulator::AppEvents().size(), 9u);
}

// Revenue of 0.0004 lies below the floor of 0.01, so the event carries 0.01 both as its sum and as
// its value parameter. The buffer keeps 0.0004, so the later purchase adds up real revenue and not
// floors.
TEST_F(AdRevenueTest, ASmallRewardedImpressionReportsTheFloorButBuffersItsRevenue) {
    StartSocial();
    CommonEvents::SendImpressionData("rewarded", "netB", kRecord, "unit-2", 0.0004);
    ASSERT_EQ(Kits::Social::Simulator::AppEvents().size(), 1u);
    const auto event = Kits::Social::Simulator::AppEvents()[0];
    EXPECT_EQ(event.name, "ad_revenue_mediation");
    EXPECT_EQ(event.valueToSum, 0.01);
    EXPECT_EQ(event.parameters.dump(),
              R"({"value":0.01,"sn_num_items":1,"sn_currency":"USD","sn_content_type":"rewarded","sn_content_id":"netB"})");
    EXPECT_EQ(CommonEvents::SocialPurchaseEvents(), std::vector<SocialPurchaseEvent>{{0.0004}});
    EXPECT_EQ(FileText(BufferFile()), "[{\"revenue\":0.0004}]\n");
}

TEST_F(AdRevenueTest, EachKitGetsItsShareOfAnImpression) {
    struct Case {
        const char* name;
        bool social;
        const char* module;
        std::size_t socialEvents;
    };
    // The platform and attribution kits get the impression in all three cases. The social kit gets
    // nothing for a banner even when started. When it is not started, an interstitial is not
    // buffered either and an error is logged instead.
    const std::vector<Case> cases{{"banner", true, "banner", 0},
                                  {"social not started", false, "interstitial", 0},
                                  {"interstitial", true, "interstitial", 1}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.social) StartSocial();
        StartAttribution();
        CommonEvents::SendImpressionData(c.module, "netC", kRecord, "unit-3", 0.0125);
        const auto platform = Kits::AnalyticsPlatform::Simulator::Events();
        ASSERT_EQ(platform.size(), 1u) << c.name;
        EXPECT_EQ(platform[0].name, "purchase");
        using Kits::AnalyticsPlatform::PlatformParameter;
        // The value is the 0.0125 passed in the call, not the record's 0.001, while the location
        // is taken from the record.
        EXPECT_EQ(platform[0].parameters, (std::vector<PlatformParameter>{{"adUnitIdentifier", std::string("unit-3")},
                                                                          {"currency", std::string("USD")},
                                                                          {"networkName", std::string("netC")},
                                                                          {"value", 0.0125},
                                                                          {"location", std::string("DE")}}));
        const auto revenues = Kits::Attribution::Simulator::Revenues();
        ASSERT_EQ(revenues.size(), 1u) << c.name;
        EXPECT_EQ(revenues[0].revenue, 0.0125);
        EXPECT_EQ(revenues[0].currency, "USD");
        EXPECT_FALSE(revenues[0].beforeStart);
        EXPECT_EQ(Kits::Social::Simulator::AppEvents().size(), c.socialEvents) << c.name;
        EXPECT_EQ(CommonEvents::SocialPurchaseEvents().size(), c.socialEvents) << c.name << ": buffered";
        EXPECT_EQ(log().Contains(Engine::LogType::Error, "social-network kit is not started"), !c.social) << c.name;
    }
}

TEST_F(AdRevenueTest, NegativeAndNonFiniteRevenueIsIgnored) {
    StartSocial();
    // NaN compares false with every number, so a plain "less than zero" test would let it through,
    // and infinity would spoil any sum it entered.
    for (double revenue : {-0.5, std::nan(""), std::numeric_limits<double>::infinity()})
        CommonEvents::SendImpressionData("interstitial", "netA", kRecord, "unit", revenue);
    EXPECT_TRUE(Kits::AnalyticsPlatform::Simulator::Events().empty());
    EXPECT_TRUE(Kits::Social::Simulator::AppEvents().empty());
    // The file does not even appear, so a rejected impression causes no save.
    EXPECT_FALSE(std::filesystem::exists(BufferFile()));
}

TEST_F(AdRevenueTest, TheBufferIsReadOnFirstUseSoAnEarlyImpressionKeepsTheStoredOnes) {
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the first impression makes the buffer load. A buffer that skipped this load
        // would overwrite both stored entries with the single new one.
        std::ofstream(BufferFile()) << "[{\"revenue\":0.012500000186264515},{\"revenue\":1.0}]\n";
    }
    StartSocial();
    CommonEvents::SendImpressionData("rewarded", "netA", kRecord, "unit", 0.5);
    EXPECT_EQ(FileText(BufferFile()), "[{\"revenue\":0.012500000186264515},{\"revenue\":1.0},{\"revenue\":0.5}]\n")
        << "widened float values still read and are written back as they were";
}

TEST_F(AdRevenueTest, AKillBetweenWriteAndRenameLeavesTheOldBuffer) {
    SocialPurchaseEventsFile::Save(BufferFile(), {{0.25}, {0.5}});
    {
        // Load must ignore this leftover and read the finished file. The next Save writes over it
        // and renames it, which is why it is gone at the end.
        std::ofstream(DataFolder() / "social.data.tmp") << "[{\"reven";  // a torn temporary file
    }
    EXPECT_EQ(SocialPurchaseEventsFile::Load(BufferFile()), (std::vector<SocialPurchaseEvent>{{0.25}, {0.5}}));
    SocialPurchaseEventsFile::Save(BufferFile(), {{0.25}});
    EXPECT_EQ(FileText(BufferFile()), "[{\"revenue\":0.25}]\n");
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "social.data.tmp"));
}

TEST_F(AdRevenueTest, AnUnreadableBufferIsKeptAsideAndTheBufferStartsEmpty) {
    // The four texts are a cut-off array, an object in place of an array, an entry without a
    // revenue and a negative revenue. One bad entry condemns the whole file. The kept copy is
    // replaced each time, since it must match the latest text.
    for (const char* text : {"[{\"revenue\":0.1},", "{\"revenue\":0.1}", "[{\"value\":1}]", "[{\"revenue\":-1}]"}) {
        { std::ofstream(BufferFile()) << text << "\n"; }
        EXPECT_TRUE(SocialPurchaseEventsFile::Load(BufferFile()).empty()) << text;
        EXPECT_EQ(FileText(DataFolder() / "social.data.corrupt"), std::string(text) + "\n");
        EXPECT_FALSE(std::filesystem::exists(BufferFile()));
    }
    EXPECT_TRUE(log().Contains(Engine::LogType::Error, "social.data.corrupt"));
}

// Adds nothing but a type of its own: lookup by class and typed events need two back ends that
// differ in typeid.
class TwoService : public Testing::RecordingAnalyticsService {
public:
    using RecordingAnalyticsService::RecordingAnalyticsService;
};

class AnalyticsProcessorTest : public Testing::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        // The service registry is static, so it is emptied before and after a test; otherwise
        // settings registered by one test would be found by MissingSettingsFail.
        Services::Services::Reset();
    }
    void TearDown() override {
        Services::Services::Reset();
        DataFolderFixture::TearDown();
    }
    struct Outcome {
        int completed = 0;
        std::vector<InitializationStatus> errors;
    };
    // Starts the processor and steps three frames so that the answers can arrive. The callbacks
    // write to the member, not to a local, because a back end may report after this method has
    // returned; the returned copy does not see such late answers.
    Outcome Run(Modules::Analytics::AnalyticsProcessor& processor, bool withSettings) {
        if (withSettings) {
            auto settings = std::make_shared<Modules::Analytics::AnalyticsManagerSettings>();
            settings->Services({first, second});
            Services::Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsManagerSettings,
                                                       Modules::Analytics::AnalyticsManagerSettings>(settings);
        }
        outcome = Outcome();
        processor.InitializeService(
            Services::Services::Container(), System::Action<>([this] { ++outcome.completed; }),
            Modules::General::InitializationQueue::IInitializableService::ErrorCallback(
                [this](Modules::General::InitializationQueue::IInitializableService*, InitializationStatus s) {
                    outcome.errors.push_back(s);
                }));
        StepFrames(3);
        return outcome;
    }
    Outcome outcome;
    std::shared_ptr<Testing::RecordingAnalyticsService> first = std::make_shared<Testing::RecordingAnalyticsService>();
    std::shared_ptr<TwoService> second = std::make_shared<TwoService>(InitializationStatus::Success);
};

TEST_F(AnalyticsProcessorTest, MissingSettingsFail) {
    Modules::Analytics::AnalyticsProcessor processor;
    const Outcome outcome = Run(processor, false);
    EXPECT_EQ(outcome.errors, std::vector<InitializationStatus>{InitializationStatus::Failed});
    // The back end exists but was never named in any settings, so it is not started.
    EXPECT_EQ(first->InitializeCount(), 0);
}

TEST_F(AnalyticsProcessorTest, TheAggregateReachesTheQueueAsCompletionOrWarning) {
    struct Case {
        const char* name;
        InitializationStatus secondAnswer;
        int completed;
        std::vector<InitializationStatus> errors;
    };
    // A single failure does not reach the queue as Failed: it arrives as one Warning, and
    // completion is not called. A back end that merely warns still gives a completion and no
    // error.
    const std::vector<Case> cases{
        {"all succeed", InitializationStatus::Success, 1, {}},
        {"one warns: the batch counts it as started", InitializationStatus::Warning, 1, {}},
        {"one fails", InitializationStatus::Failed, 0, {InitializationStatus::Warning}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Replaced before Run, which puts whatever the two members hold into the settings. SetUp
        // does not renew them, so the first back end is the same object in all three cases.
        second = std::make_shared<TwoService>(c.secondAnswer);
        Modules::Analytics::AnalyticsProcessor processor;
        const Outcome outcome = Run(processor, true);
        EXPECT_EQ(outcome.completed, c.completed) << c.name;
        EXPECT_EQ(outcome.errors, c.errors) << c.name;
        EXPECT_FALSE(first->DeviceId().empty()) << c.name << ": the device id came before the start";
        EXPECT_EQ(first->DeviceId(), second->DeviceId());
        EXPECT_EQ(first->Consent(), false) << c.name << ": consent is never assumed";
    }
}

TEST_F(AnalyticsProcessorTest, FindServiceAndEventsReachOnlyTheBackEndsThatReported) {
    second = std::make_shared<TwoService>(std::nullopt);  // reports later
    Modules::Analytics::AnalyticsProcessor processor;
    Run(processor, true);
    EXPECT_EQ(processor.GetService<TwoService>(), nullptr) << "not available before it reports";
    // Sent while only the first back end has reported, so it never reaches the second. The first
    // ends with e1 and e3; the second gets the typed e2 and then e3.
    processor.SendEvent("e1", {{"k", "v"}});
    second->Report(InitializationStatus::Success);
    StepFrames(2);
    EXPECT_EQ(processor.GetService<TwoService>(), second);
    processor.SendEvent(typeid(TwoService), "e2", {});
    processor.SendEvent("e3", {});
    ASSERT_EQ(first->Events().size(), 2u);
    ASSERT_EQ(second->Events().size(), 2u);
    EXPECT_EQ(second->Events()[0].name, "e2");
}

class AnalyticsManagerTest : public AnalyticsProcessorTest {};

TEST_F(AnalyticsManagerTest, EventsCachedBeforeTheProcessorSurviveARestartAndLeaveFirstInOrder) {
    {
        // The inner scope destroys this manager, so the next one can know the two events and the
        // property only from the preferences.
        Modules::Analytics::AnalyticsManager manager;
        manager.SendEvent("early", {{"a", "1"}});
        manager.SendEvent(typeid(TwoService), "typed", {});
        manager.SetUserProperty("tier", "gold");
    }
    Modules::Analytics::AnalyticsManager restarted;  // over the same preferences
    EXPECT_EQ(restarted.CachedEventCount(), 2u);
    EXPECT_EQ(restarted.CachedPropertyCount(), 1u);

    auto processor = std::make_shared<Modules::Analytics::AnalyticsProcessor>();
    Run(*processor, true);
    Services::Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsProcessor,
                                               Modules::Analytics::AnalyticsProcessor>(processor);
    // The cached events must leave before this one. The second back end sees early, typed and now;
    // the first sees early and now, because the typed event is kept for its class even while
    // cached.
    restarted.SendEvent("now", {});
    restarted.SetUserProperty("mode", "x");

    std::vector<std::string> names;
    for (const auto& e : second->Events()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"early", "typed", "now"}));
    ASSERT_EQ(first->Events().size(), 2u) << "the typed event went to its class only";
    EXPECT_EQ(first->UserProperties().front(), (std::pair<std::string, std::string>{"tier", "gold"}));
    EXPECT_FALSE(Modules::General::HelperClasses::CustomPrefs::HasKey("analytics_event_cache"));
    EXPECT_EQ(restarted.CachedEventCount(), 0u);
}

TEST_F(AnalyticsManagerTest, AnUnreadableCacheIsKeptAsideAndStartsEmpty) {
    // The event cache is cut-off JSON, while the property cache is valid JSON of the wrong shape,
    // an object and not an array. Both are moved to a key ending in ".corrupt" and not thrown
    // away.
    Modules::General::HelperClasses::CustomPrefs::SetString("analytics_event_cache", "[{\"eventName\":");
    Modules::General::HelperClasses::CustomPrefs::SetString("analytics_property_cache", "{\"name\":\"x\"}");
    Modules::Analytics::AnalyticsManager manager;
    EXPECT_EQ(manager.CachedEventCount(), 0u);
    EXPECT_EQ(manager.CachedPropertyCount(), 0u);
    EXPECT_EQ(Modules::General::HelperClasses::CustomPrefs::GetString("analytics_event_cache.corrupt"), "[{\"eventName\":");
    EXPECT_EQ(Modules::General::HelperClasses::CustomPrefs::GetString("analytics_property_cache.corrupt"), "{\"name\":\"x\"}");
}

class RetentionTest : public Testing::DataFolderFixture {};

TEST_F(RetentionTest, RetentionDaysFollowTheCalendarFromFourHoursOn) {
    using Tracker = Modules::Analytics::CommonGameAnalyticsTracker;
    struct Case {
        const char* name;
        System::DateTime first;
        System::DateTime now;
        int expected;
    };
    const auto at = [](int day, int hour, int minute) {
        return System::DateTime(2024, 3, day, hour, minute, 0, System::DateTimeKind::Local);
    };
    // A result of -1 means no retention day. From 23:00 to 03:30 is four and a half hours, which
    // passes the four-hour mark and crosses one midnight, so it counts as day 1. Three hours
    // within one day is too short, and three days is past the last day reported.
    const std::vector<Case> cases{
        {"never launched", System::DateTime::MinValue(), at(10, 12, 0), -1},
        {"three hours ago", at(10, 9, 0), at(10, 12, 0), -1},
        {"yesterday 23:00, now 03:30", at(9, 23, 0), at(10, 3, 30), 1},
        {"two days", at(8, 12, 0), at(10, 12, 0), 2},
        {"three days", at(7, 12, 0), at(10, 12, 0), -1},
    };
    for (const Case& c : cases) {
        // MinValue stands for a player with no stored launch, so the key is removed rather than
        // written with that date.
        if (c.first == System::DateTime::MinValue())
            Modules::General::HelperClasses::CustomPrefs::DeleteKey(Tracker::FirstLaunchKey);
        else
            Tracker::SetFirstLaunchDate(c.first);
        clock().SetUtcNow(c.now);
        EXPECT_EQ(Tracker::CurrentRetentionDay(), c.expected) << c.name;
    }
    EXPECT_EQ(Tracker::RetentionEventName(2), "retention_2");
    EXPECT_TRUE(Tracker::IsRetentionEventAvailable("retention_2"));
    // Saving marks the event as used, so the same name is refused from then on.
    Tracker::SaveRetentionEvent("retention_2");
    EXPECT_FALSE(Tracker::IsRetentionEventAvailable("retention_2"));
}

}  // namespace
