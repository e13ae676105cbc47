/*
 * Runs the privacy start from the instantiated window component to its completed or error
 * callback, with simulated consent, mediation and pre-bid kits. Start() launches it and the
 * callbacks record the outcome; nothing is awaited, so a test must step frames before reading it.
 * The stored "cons" preference steers the path: absent opens the consent window, 1 means accepted
 * and -1 refused. The reachability address then decides whether the platform consent flow runs.
 * Results are read back from the preferences and the kits' static state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/core/contracts/InitializationStatus.h"
#include "kits/consent/ConsentInformation.h"
#include "kits/consent/Simulator.h"
#include "kits/mediation/MediationSdk.h"
#include "kits/mediation/Simulator.h"
#include "kits/prebid/Simulator.h"
#include "runtime/DateTime.h"
#include "services/ads_analytics/GDPRWindowController.h"
#include "services/ads_analytics/QxMediationSettings.h"
#include "services/ads_analytics/UserConsentLocalization.h"
#include "services/ads_analytics/UserConsentManager.h"
#include "services/ads_analytics/UserConsentSettings.h"
#include "services/ads_analytics/WindowPrivacySwirlwell.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace Modules::Advertising;
using Modules::General::ServicesInitialization::InitializationStatus;
using Tarv::UI::SWIRLWELL::WindowPrivacySwirlwell;
namespace ConsentKit = Kits::Consent;
namespace MediationKit = Kits::Mediation;
namespace PreBidKit = Kits::PreBid;

// The description carries a company name placeholder. The first test expects the window to show it
// replaced by the name from the consent settings.
std::shared_ptr<UserConsentLocalization> English() {
    auto localization = std::make_shared<UserConsentLocalization>();
    UserConsentLanguage english;
    english.languageIso = "en-US";
    english.GDPRHeader = "Your data, your game";
    english.GDPRDescription = "<companyname> uses data.";
    english.GDPRAcceptButton = "Accept";
    english.GDPRTermsButton = "Terms of Service";
    english.GDPRPrivacyButton = "Privacy Policy";
    localization->localizations = {english};
    return localization;
}

class PrivacyStartTest : public Testing::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        // An empty assets folder: only the assets each test registers exist.
        rootBefore_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(DataFolder());
        WindowPrivacySwirlwell::RegisterTemplates();
        consentSettings_ = std::make_shared<UserConsentSettings>();
        consentSettings_->isCmpEnabled = true;
        // Together with the switch above, this keeps the platform flow enabled whatever the test
        // clock says.
        consentSettings_->ignoreCMPDate = true;
        consentSettings_->companyName = "Creamline";
        consentSettings_->gdprWindowPrefab = Engine::AssetRef<Engine::Template>("UI/GDPRWindow");
        // Nothing listens on this port, so the reachability probe fails and a test starts offline
        // by default. Tests that need a network replace the address with that of a running
        // loopback server before Start().
        consentSettings_->reachabilityUrl = "http://127.0.0.1:" + std::to_string(Testing::LoopbackServer::UnusedPort()) + "/";
        Engine::Resources::Add(UserConsentSettings::kResourcePath, consentSettings_);
        Engine::Resources::Add(UserConsentLocalization::kResourcePath, English());
        auto mediation = std::make_shared<QxMediationSettings>();
        mediation->SdkKey = "sdk-key-for-tests-7f3a";
        mediation->consentApiClassesNamesIncludingAssemblies = {"PreBidServiceImplementor"};
        mediationSettings_ = mediation;
        Engine::Resources::Add("QxMediationSettings", mediation);
        // The mediation settings are cached statically. Without this, a lookup could still return
        // the object of an earlier test instead of the one just added.
        QxMediationSettings::ResetCache();
    }
    void TearDown() override {
        Engine::Resources::Remove(UserConsentSettings::kResourcePath);
        Engine::Resources::Remove(UserConsentLocalization::kResourcePath);
        Engine::Resources::Remove("QxMediationSettings");
        QxMediationSettings::ResetCache();
        // The root points into this test's data folder, so it is put back before the base fixture
        // is torn down.
        Engine::Resources::SetRoot(rootBefore_);
        DataFolderFixture::TearDown();
    }

    // The template must be registered first, by SetUp() or Fresh(), because the result of Find()
    // is dereferenced without a check. At most one of the two optionals is expected to be filled.
    // The callbacks capture this, so the component must not call them after the fixture is gone.
    void Start() {
        Engine::GameObject* made = Engine::Object::Instantiate(*Engine::Templates::Find(WindowPrivacySwirlwell::kTemplatePath));
        auto* privacy = made->GetComponent<WindowPrivacySwirlwell>();
        privacy->InitializeService(
            nullptr, [this] { completedAt = Engine::Time::unscaledTime(); },
            [this](auto*, InitializationStatus status) { error = status; });
    }
    // Steps frames of 0.1 s; web answers come from another thread, so each frame waits a little.
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. For 10.5 - 9.8 the difference is slightly under
        // 0.7, so plain truncation would step 6 frames instead of 7. Zero seconds steps no frame
        // at all.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrames(1, 0.1f);
        }
    }
    // A fresh engine, kits and consent manager, with this fixture's assets.
    void Fresh() {
        // The reset comes first, and what a start needs is registered again after it. The SDK key
        // is restored too, because one case clears it on the settings object that all cases share.
        Engine::Player::Reset();
        WindowPrivacySwirlwell::RegisterTemplates();
        Engine::Prefs::DeleteAll();
        Engine::Resources::Add(UserConsentSettings::kResourcePath, consentSettings_);
        Engine::Resources::Add("QxMediationSettings", mediationSettings_);
        mediationSettings_->SdkKey = "sdk-key-for-tests-7f3a";
        QxMediationSettings::ResetCache();
        completedAt.reset();
        error.reset();
        log().Clear();
    }
    // Returns null when no window is open, which is how the tests check that it closed or never
    // appeared. Look it up again after stepping frames instead of keeping the pointer.
    GDPRWindowController* Window() { return Engine::Object::FindObjectOfType<GDPRWindowController>(); }

    std::filesystem::path rootBefore_;
    std::shared_ptr<UserConsentSettings> consentSettings_;
    std::shared_ptr<QxMediationSettings> mediationSettings_;
    // Unscaled engine time of the completion, so it can be compared with the moment Accept was
    // pressed even while the time scale is 0.
    std::optional<double> completedAt;
    std::optional<InitializationStatus> error;
};

TEST_F(PrivacyStartTest, AFirstStartOfflineWaitsForAcceptThenGoesOnWithConsentAfterTwoUnscaledSeconds) {
    Start();
    // Long enough to show that the open window has no timeout: after 30 s there is still no
    // completion, and neither the kits nor the preferences have been told anything.
    StepSeconds(30);
    GDPRWindowController* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->headerTextView->text(), "Your data, your game");
    EXPECT_EQ(window->mainTextView->text(), "Creamline uses data.");
    EXPECT_FALSE(completedAt.has_value()) << "nothing goes on before Accept";
    EXPECT_EQ(PreBidKit::Simulator::Consent(), PreBidKit::ConsentStatus::Unknown);
    EXPECT_FALSE(Engine::Prefs::HasKey("IABTCF_gdprApplies"));

    // Stops scaled time before Accept. A wait that counted scaled seconds would never end, and the
    // completion expected below would not come.
    Engine::Time::SetTimeScale(0);
    ASSERT_TRUE(window->PressAccept());
    const double pressed = Engine::Time::unscaledTime();
    StepSeconds(3);
    EXPECT_EQ(Window(), nullptr) << "Accept closes the window";
    ASSERT_TRUE(completedAt.has_value());
    // The flow's end (after the reachability probe) and then 2 s, though the time scale is 0.
    EXPECT_GE(*completedAt - pressed, 2.0);
    EXPECT_LT(*completedAt - pressed, 3.0);
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(Engine::Prefs::GetInt("cons"), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("IABTCF_gdprApplies"), 1);
    EXPECT_TRUE(MediationKit::MediationSdk::HasUserConsent());
    EXPECT_EQ(PreBidKit::Simulator::Consent(), PreBidKit::ConsentStatus::ExplicitYes);
    EXPECT_EQ(ConsentKit::Simulator::Updates(), 0) << "no network, no platform flow";
}

TEST_F(PrivacyStartTest, ALaterStartShowsNoWindowAndRunsThePlatformFlowWhenReachable) {
    Testing::LoopbackServer server;
    // Start() finds the same settings object through the resources, so changing the address here
    // is enough, provided it happens before the start.
    consentSettings_->reachabilityUrl = server.Url("/status/200");
    Engine::Prefs::SetInt("cons", 1);
    Start();
    StepSeconds(6);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(completedAt.has_value());
    EXPECT_EQ(ConsentKit::Simulator::Updates(), 1);
    EXPECT_EQ(ConsentKit::Simulator::ConsentFormsShown(), 1);
    EXPECT_EQ(ConsentKit::ConsentInformation::Status(), ConsentKit::ConsentStatus::Obtained);
    EXPECT_TRUE(UserConsentManager::Instance().NeedShowCMPButton());
    EXPECT_EQ(Engine::Prefs::GetInt("IABTCF_gdprApplies"), 1);
    EXPECT_TRUE(MediationKit::MediationSdk::HasUserConsent());
}

// A refusal is a valid answer, not a failure: the start completes normally, and the "no" is passed
// to both kits.
TEST_F(PrivacyStartTest, AStoredRefusalCountsAsNoConsentAndShowsNoWindow) {
    Engine::Prefs::SetInt("cons", -1);
    Start();
    StepSeconds(5);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(completedAt.has_value());
    EXPECT_FALSE(MediationKit::MediationSdk::HasUserConsent());
    EXPECT_EQ(PreBidKit::Simulator::Consent(), PreBidKit::ConsentStatus::ExplicitNo);
    EXPECT_EQ(Engine::Prefs::GetInt("IABTCF_gdprApplies"), 1) << "the key says the rules apply, not the answer";
}

TEST_F(PrivacyStartTest, APlatformStepThatNeverAnswersTimesOutAsAnError) {
    Testing::LoopbackServer server;
    consentSettings_->reachabilityUrl = server.Url("/status/200");
    Engine::Prefs::SetInt("cons", 1);
    // The update request never gets a reply, so only the start's own timeout can end it. There is
    // no completion after 9 s and there is one by 14 s.
    ConsentKit::Simulator::SetUpdateReply(ConsentKit::Simulator::Reply::Never);
    Start();
    StepSeconds(9);
    EXPECT_FALSE(completedAt.has_value());
    StepSeconds(5);
    ASSERT_TRUE(completedAt.has_value());
    // The timeout is remembered by the consent manager and logged with code -1, but the start
    // still completes. The stored acceptance stays in force, while the button for reopening the
    // platform form is not offered.
    EXPECT_TRUE(UserConsentManager::Instance().CmpHadError());
    EXPECT_FALSE(UserConsentManager::Instance().NeedShowCMPButton());
    EXPECT_TRUE(log().ContainsError("CMP flow error! Code -1"));
    EXPECT_TRUE(MediationKit::MediationSdk::HasUserConsent());
}

// Covers the ways a start ends in the error callback. Each must report Warning, never call the
// completed callback, and leave both kits with a definite "no" instead of an unknown consent.
TEST_F(PrivacyStartTest, EveryStartThatCannotFinishEndsWithWarningAndConsentFalse) {
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<QxMediationSettings>&)> arrange;
        // Both limits count from Start(). The answer must still be missing after quietFor and
        // present by answeredBy: the SDK that never starts is given up between 9.8 s and 10.5 s,
        // while missing mediation settings are reported within a single 0.1 s frame.
        double quietFor;  // seconds with no answer yet
        double answeredBy;
    };
    const std::vector<Case> cases = {
        {"no mediation settings", [](std::shared_ptr<QxMediationSettings>&) { Engine::Resources::Remove("QxMediationSettings"); }, 0, 0.1},
        {"no SDK key", [](std::shared_ptr<QxMediationSettings>& m) { m->SdkKey.clear(); }, 0, 0.1},
        {"no consent settings",
         [](std::shared_ptr<QxMediationSettings>&) { Engine::Resources::Remove(UserConsentSettings::kResourcePath); }, 0.8, 1.5},
        {"an SDK start that never comes", [](std::shared_ptr<QxMediationSettings>&) { MediationKit::Simulator::NeverStartSdk(); }, 9.8, 10.5},
    };
    for (const Case& c : cases) {
        Fresh();
        c.arrange(mediationSettings_);
        // The arrange step may have removed the settings asset, so the copy cached since Fresh()
        // has to be dropped for the start to notice.
        QxMediationSettings::ResetCache();
        Start();
        StepSeconds(c.quietFor);
        // With quietFor at 0 no frame has run yet and the answer may already have come during
        // Start(), so there is nothing to check.
        if (c.quietFor > 0) {
            EXPECT_FALSE(error.has_value()) << c.name << ": not before its time";
        }
        StepSeconds(c.answeredBy - c.quietFor);
        EXPECT_EQ(error, InitializationStatus::Warning) << c.name;
        EXPECT_FALSE(completedAt.has_value()) << c.name;
        EXPECT_EQ(PreBidKit::Simulator::Consent(), PreBidKit::ConsentStatus::ExplicitNo) << c.name;
        EXPECT_FALSE(MediationKit::MediationSdk::HasUserConsent()) << c.name;
        EXPECT_GE(log().Count(Engine::LogType::Warning), 1u) << c.name;
    }
}

TEST_F(PrivacyStartTest, ThePlatformFlowIsGatedByItsSwitchItsDateAndItsStatus) {
    struct Case {
        bool enabled;
        bool ignoreDate;
        System::DateTime localNow;
        bool expectEnabled;
    };
    // The last minute before the flow's start date and midnight of that date, both in local time.
    // The second must already count as enabled.
    const System::DateTime before(2024, 1, 15, 23, 59, 0);
    const System::DateTime from(2024, 1, 16, 0, 0, 0);
    // The switch wins over the date: with it off the answer is no, even when the date is ignored.
    // With it on, ignoring the date passes the earlier moment, which is otherwise refused.
    const std::vector<Case> cases = {
        {false, true, from, false}, {true, true, before, true},   {true, false, before, false},
        {true, false, from, true},  {false, false, from, false},
    };
    // The offset separates local time from UTC. Local midnight is 21:00 UTC on the day before, so
    // a gate that compared UTC would still refuse the start date's first minute.
    clock().SetLocalOffset(System::TimeSpan::FromHours(3));
    for (const Case& c : cases) {
        consentSettings_->isCmpEnabled = c.enabled;
        consentSettings_->ignoreCMPDate = c.ignoreDate;
        clock().SetUtcNow(c.localNow - System::TimeSpan::FromHours(3));
        UserConsentManager manager(consentSettings_, English());
        EXPECT_EQ(manager.IsCMPEnabled(), c.expectEnabled) << c.localNow.ToString("yyyy-MM-dd HH:mm") << c.enabled
                                                           << c.ignoreDate;
    }

    consentSettings_->isCmpEnabled = true;
    consentSettings_->ignoreCMPDate = true;
    UserConsentManager manager(consentSettings_, English());
    // The flow and the button answer different questions. Required needs the flow and offers the
    // button, Obtained needs no flow but keeps the button, and NotRequired gives neither.
    struct StatusCase {
        ConsentKit::ConsentStatus afterUpdate;
        bool needShowCmp;
        bool button;
    };
    EXPECT_TRUE(manager.NeedShowCmp()) << "Unknown before any update";
    for (const StatusCase& c : std::vector<StatusCase>{{ConsentKit::ConsentStatus::NotRequired, false, false},
                                                       {ConsentKit::ConsentStatus::Required, true, true},
                                                       {ConsentKit::ConsentStatus::Obtained, false, true}}) {
        ConsentKit::Simulator::SetStatusAfterUpdate(c.afterUpdate);
        ConsentKit::ConsentInformation::RequestConsentInfoUpdate({}, nullptr);
        // The update is not awaited and no callback is passed, so five frames are stepped to let
        // the new status arrive before it is read.
        StepSeconds(0.5);
        EXPECT_EQ(manager.NeedShowCmp(), c.needShowCmp) << ConsentKit::ToString(c.afterUpdate);
        EXPECT_EQ(manager.NeedShowCMPButton(), c.button) << ConsentKit::ToString(c.afterUpdate);
    }
}

// Opened without Start(), the same window is only a display: Accept closes it but writes no "cons"
// value, and the manager's consent stays false.
TEST_F(PrivacyStartTest, TheWindowFromTheSettingsStoresNothing) {
    UserConsentManager& manager = UserConsentManager::Instance();
    manager.ShowGdprFromSettings();
    ASSERT_NE(Window(), nullptr);
    Window()->PressAccept();
    StepSeconds(0.2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(Engine::Prefs::HasKey("cons"));
    EXPECT_FALSE(manager.HasUserConsent());
}

}  // namespace
