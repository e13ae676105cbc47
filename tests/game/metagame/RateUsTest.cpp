/*
 * Checks the rate-us prompt from three sides: when the cool-down lets it appear, what the popup
 * does with an answer, and how names and input text are validated. The cool-down tests move a
 * settable clock and write the stored level count, then rebuild the component over the same store
 * to imitate another run. The popup tests open the box through its static entry point, tap its
 * buttons and compare the analytics events, stored keys, opened pages and ad locks. State passes
 * between steps through the prefs store, so the order of writes, restarts and checks matters.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/metagame/FeedbackValidator.h"
#include "game/metagame/RateUsButton.h"
#include "game/metagame/RateUsCoolDown.h"
#include "game/metagame/RateUsCoolDownData.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/RateUsSettings.h"
#include "game/metagame/RateUsTemplates.h"
#include "game/shell/ComponentBase.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "services/ads_analytics/Analytics.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::HelperClasses::CustomPrefs;
using System::TimeSpan;

// A cool-down over the in-memory store, a day between prompts; Restart makes a new component
// over the same store, as the next run would.
class RateUsCoolDownTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed start makes the dates in the stored record exact, so a test can compare the
        // record as plain text. Hours moves on from this moment.
        clock().SetUtcNow(System::DateTime(2026, 12, 28, 10, 0, 0, System::DateTimeKind::Utc));
        Restart();
    }
    // The old object is destroyed at once, before the new one is made, so two cool-downs never
    // work over the same store. The configuration is built anew on each call, which makes this the
    // point where a changed minSeconds takes effect. On the first call object is null and there is
    // nothing to destroy.
    void Restart() {
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        object = Engine::GameObject::Create("Screen");
        coolDown = object->AddComponent<Code::RateUsCoolDown>();
        auto configuration = std::make_shared<Code::RateUsConfiguration>();
        configuration->MinTimeForReShowing = minSeconds;
        coolDown->Constructor(configuration);
        coolDown->LoadCoolDownData();
    }
    void Hours(double hours) { clock().Advance(TimeSpan::FromHours(hours)); }
    // Sets the stored count outright instead of adding to it, so DayLevels(2) after DayLevels(1)
    // means two levels, not three.
    static void DayLevels(int count) { CustomPrefs::SetInt(Code::RateUsCoolDown::kDayLevelsKey, count); }

    // Least time between prompts in seconds; 86400 is one day. A test that changes it must call
    // Restart afterwards.
    int minSeconds = 86400;
    Engine::GameObject* object = nullptr;
    Code::RateUsCoolDown* coolDown = nullptr;
};

TEST_F(RateUsCoolDownTest, TheFirstPromptNeedsNoCoolDown) {
    EXPECT_TRUE(coolDown->CheckShowAvailable()) << "no level counted, yet open";
}

// The reset at 10:00 on the 28th puts the next day update at 10:00 on the 29th. After 23 hours it
// is 09:00 on the 29th, still too early. After 25 hours it is 11:00, so the new day begins and the
// stored count of 5 falls to 0. Levels must then be gathered afresh: one is refused and two open
// the prompt.
TEST_F(RateUsCoolDownTest, TheNextPromptWaitsForANewDayTimeAndLevels) {
    coolDown->ResetCoolDown();
    // A reset uses up one impression of the default three.
    EXPECT_EQ(coolDown->Data().availableImpressions, 2);
    DayLevels(5);
    EXPECT_FALSE(coolDown->CheckShowAvailable()) << "the same day";

    Restart();
    Hours(23);
    EXPECT_FALSE(coolDown->CheckShowAvailable()) << "23 hours later";
    Hours(2);
    EXPECT_FALSE(coolDown->CheckShowAvailable()) << "the first new day resets the day's count to 0";
    EXPECT_EQ(CustomPrefs::GetInt(Code::RateUsCoolDown::kDayLevelsKey), 0);
    DayLevels(1);
    EXPECT_FALSE(coolDown->CheckShowAvailable()) << "one level is not enough";
    DayLevels(2);
    EXPECT_TRUE(coolDown->CheckShowAvailable());
    // Taking the levels away again shows that the open state is remembered and not worked out anew
    // from the count.
    DayLevels(0);
    EXPECT_TRUE(coolDown->CheckShowAvailable()) << "once open it stays open until reset";
}

// The wait is three days, or 72 hours. At 25 hours a new day has begun and four levels are
// counted, yet the time is short; 25 + 48 = 73 hours is past it.
TEST_F(RateUsCoolDownTest, ANewDayAloneIsNotEnoughTime) {
    minSeconds = 3 * 86400;
    // The first Restart brings the three-day wait into force before the reset, and the one after
    // the reset reads the stored record back.
    Restart();
    coolDown->ResetCoolDown();
    Restart();
    Hours(25);
    // The result is ignored. The call is here to let the new day zero the level count now;
    // otherwise the next check would wipe the four levels written below.
    coolDown->CheckShowAvailable();
    DayLevels(4);
    EXPECT_FALSE(coolDown->CheckShowAvailable()) << "a day of the three";
    Hours(48);
    EXPECT_TRUE(coolDown->CheckShowAvailable());
}

// The resets take the impressions from 3 to 2, 1 and 0. Day, time and levels are satisfied in all
// three rounds, so the closed answer in the last one (i = 2) comes from the spent impressions
// alone.
TEST_F(RateUsCoolDownTest, NoImpressionsLeftKeepsItClosed) {
    for (int i = 0; i < 3; ++i) {
        coolDown->ResetCoolDown();
        Restart();
        Hours(25);
        coolDown->CheckShowAvailable();
        DayLevels(3);
        EXPECT_EQ(coolDown->CheckShowAvailable(), i < 2) << "after prompt " << i + 1;
    }
}

TEST_F(RateUsCoolDownTest, TheRecordKeepsItsKeyOrderAndInvariantDates) {
    coolDown->ResetCoolDown();
    const std::string text = CustomPrefs::GetString(Code::RateUsCoolDownData::kPrefsKey);
    // Comparing the whole text fixes key order, spacing and the month-first, 24-hour date form at
    // once. The two dates are the fixture's start time and the moment one day later.
    EXPECT_EQ(text, "{\"initialized\":true,\"availableImpressions\":2,\"daySessions\":0,"
                    "\"nextDayTimeUpdate\":\"12/29/2026 10:00:00\",\"lastShowTime\":\"12/28/2026 10:00:00\"}");
}

// A C++ locale whose numbers use a decimal comma and grouping, as another culture's would.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the character with value 3, not the digit, and means groups of three
    // digits. A stream under this locale would write the year 2026 as "2.026", which is how a
    // locale-dependent date would show up.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(RateUsCoolDownTest, TheRecordIsTheSameUnderAnotherLocale) {
    coolDown->ResetCoolDown();
    const std::string written = CustomPrefs::GetString(Code::RateUsCoolDownData::kPrefsKey);
    // The locale takes ownership of the facet and deletes it with its last copy, so the new needs
    // no delete here. The call returns the former global locale, kept for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // With the record gone the restarted cool-down begins from its defaults, so the second reset
    // again goes from 3 impressions to 2. The clock has not moved either, so both texts must match
    // exactly.
    Engine::Prefs::DeleteKey(Code::RateUsCoolDownData::kPrefsKey);
    Restart();
    coolDown->ResetCoolDown();
    const std::string underOther = CustomPrefs::GetString(Code::RateUsCoolDownData::kPrefsKey);
    // Loads the record while the comma locale is still in force, so that reading is covered as
    // well as writing; a failed read would show in the log check below.
    Restart();
    // The global locale outlives the test, so it is put back before the expectations, whose
    // messages and any later tests then format numbers as usual.
    std::locale::global(previous);
    EXPECT_FALSE(log().ContainsError("RateUsCoolDown"));
    EXPECT_EQ(underOther, written);
}

// All the readable forms name the same moment, so one expected tick count serves them.
// "13.13.2026" fails in either order because 13 is not a month.
TEST(RateUsCoolDownDataTest, DatesWrittenInOtherCulturesAreRead) {
    const System::DateTime expected(2026, 12, 28, 14, 5, 0);
    struct Case {
        const char* text;
        bool readable;
    } cases[] = {
        {"12/28/2026 14:05:00", true},     // invariant
        {"2026-12-28T14:05:00", true},     // ISO 8601
        {"28.12.2026 14:05:00", true},     // German, Russian
        {"28/12/2026 14:05:00", true},     // British, French: the day cannot be a month
        {"12/28/2026 2:05:00 PM", true},   // American
        {"28-12-2026 14:05", true},        // Dutch
        {"yesterday", false},
        {"0", false},
        {"13.13.2026 10:00:00", false},
    };
    for (const auto& c : cases) {
        const auto parsed = Code::RateUsCoolDownData::ParseDate(c.text);
        // An assertion that stops the test on a mismatch, since the lines below dereference the
        // optional.
        ASSERT_EQ(parsed.has_value(), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(parsed->Ticks(), expected.Ticks()) << c.text;
        }
    }
}

// The first record is not JSON at all; the second parses, but its dates cannot be read. Both take
// the same way out: an error is logged, the raw text is copied unchanged to the corrupt key, and
// the prompt is open as on a first run.
TEST_F(RateUsCoolDownTest, AnUnreadableRecordIsKeptAsideAndTheCoolDownStartsFresh) {
    const std::vector<std::string> records = {
        "{not json",
        R"({"initialized":true,"availableImpressions":1,"daySessions":0,"nextDayTimeUpdate":"soon","lastShowTime":"0"})",
    };
    for (const std::string& record : records) {
        CustomPrefs::SetString(Code::RateUsCoolDownData::kPrefsKey, record);
        Restart();
        EXPECT_TRUE(log().ContainsError("RateUsCoolDownData.corrupt")) << record;
        EXPECT_EQ(CustomPrefs::GetString(Code::RateUsCoolDown::kCorruptKey), record);
        EXPECT_TRUE(coolDown->CheckShowAvailable()) << record;
    }
    // Looks at what the last record of the loop left behind. Its count of 1 survived although its
    // dates did not; a full return to the defaults would give 3.
    EXPECT_EQ(coolDown->Data().availableImpressions, 1) << "what could be read is kept";
}

// A record with keys left out is not treated as corrupt: the present key is read, the absent count
// stays at 3, and no error is logged.
TEST_F(RateUsCoolDownTest, MissingKeysKeepTheirDefaults) {
    CustomPrefs::SetString(Code::RateUsCoolDownData::kPrefsKey, R"({"daySessions":4})");
    Restart();
    EXPECT_EQ(coolDown->Data().availableImpressions, 3);
    EXPECT_EQ(coolDown->Data().daySessions, 4);
    EXPECT_FALSE(log().ContainsError("RateUsCoolDown"));
}

// The rate-us box and popup from their templates, a store page for this build, and the
// "rate_us" events recorded by their result.
class RateUsPopupTest : public Testing::BoxFixture {
protected:
    void SetUp() override {
        BoxFixture::SetUp();
        auto settings = std::make_shared<Code::RateUsSettings>();
        settings->urlAndroid = "https://store.example.com/creamline";
        Engine::Resources::Add("RateUsSettings", settings);
        // Drops settings cached by an earlier test, so the ones just added are the ones read.
        Code::RateUsSettings::ResetCache();
        Code::RateUsTemplates::Register();
        UseBoxes({Code::RateUsTemplates::kRateUsBox});
        auto* facade = dynamic_cast<Tarv::Analytics*>(Tarv::ComponentBase::Analytics());
        facade->OnEventSent().Add(System::Action<const std::string&, const Modules::General::Abstraction::ObjectMap&>(
            [this](const std::string& name, const Modules::General::Abstraction::ObjectMap& data) {
                // An event without a result is recorded as -1, which matches none of the expected
                // values 0, 4 and 5 and so fails the comparison.
                if (name == "rate_us") rated.push_back(data.value("rate_result", -1));
            }));
    }
    void TearDown() override {
        Code::RateUsSettings::ResetCache();
        BoxFixture::TearDown();
    }
    // The box may be refused, in which case both box and the returned popup are null, so callers
    // assert the result before using it. One frame is stepped before the popup is looked up among
    // the children.
    Code::RateUsPopup* Open() {
        box = Code::RateUsFeedbackPopupScreen::ShowRatePopupIfCan();
        StepFrames(1);
        return box != nullptr ? box->gameObject()->GetComponentInChildren<Code::RateUsPopup>() : nullptr;
    }
    std::vector<std::string> Locks() const { return ads->LockReasons(Modules::General::Abstraction::AdModule::Interstitial); }

    Code::RateUsFeedbackPopupScreen* box = nullptr;
    std::vector<int> rated;
};

// Star indices start at 0 and ratings at 1: a tap on index 2 gives a rating of 3 and fills stars
// 0, 1 and 2. The rate button stays off until a star is chosen.
TEST_F(RateUsPopupTest, StarsFillUpToTheTappedOne) {
    Code::RateUsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->rateStateButton.activeButton->gameObject()->activeSelf()) << "nothing to rate yet";
    popup->OnStarClick(2);
    EXPECT_EQ(popup->CurrentRateStars(), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(popup->starButtons[static_cast<std::size_t>(i)].fillStar->gameObject()->activeSelf(), i <= 2) << i;
    EXPECT_TRUE(popup->rateStateButton.activeButton->gameObject()->activeSelf());
}

TEST_F(RateUsPopupTest, AnswersAreReportedAndOnlyFiveStarsOpenTheStore) {
    struct Case {
        int stars;  // 0: closed without rating
        bool storeOpened;
        int storedResult;
    } cases[] = {{5, true, 5}, {4, false, 4}, {0, false, 0}};
    for (const auto& c : cases) {
        // Each case starts from an empty store. Without this the "was_rated" key left by the
        // five-star case would still be there when the four-star case expects it to be absent.
        Engine::Prefs::DeleteAll();
        rated.clear();
        // The list of opened pages keeps growing over the cases, so the check below compares the
        // difference from this count.
        const auto urls = Engine::Application::OpenedUrls().size();
        Code::RateUsPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Locks(), std::vector<std::string>{"RateUs"}) << c.stars;
        if (c.stars > 0) {
            popup->OnStarClick(c.stars - 1);
            Tap(popup->rateStateButton.activeButton);
        } else {
            Tap(popup->closePopupButton);
        }
        StepFrames(1);
        // The whole list is compared, so a second event for one answer fails as surely as a
        // missing one. Closing without a rating still reports a 0.
        EXPECT_EQ(rated, std::vector<int>{c.stars}) << c.stars;
        EXPECT_EQ(Engine::Application::OpenedUrls().size() - urls, c.storeOpened ? 1u : 0u) << c.stars;
        EXPECT_EQ(CustomPrefs::HasKey("was_rated"), c.storeOpened) << c.stars;
        EXPECT_EQ(CustomPrefs::GetInt("RateUsResult", 0), c.storedResult) << c.stars;
        EXPECT_TRUE(Locks().empty()) << c.stars << ": closing releases the interstitial lock";
        EXPECT_TRUE(env->UI->Messages->Stack().empty()) << c.stars;
    }
}

// Locks with equal reasons are listed separately, so the one taken here and the box's own make
// two. If the box released twice on its way out, it would take this one with it and the list would
// be empty.
TEST_F(RateUsPopupTest, ABoxDestroyedOtherwiseReleasesItsLockOnce) {
    ads->LockAd(Modules::General::Abstraction::AdModule::Interstitial, "RateUs");  // someone else's
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Locks().size(), 2u);
    env->UI->Messages->CloseAll();
    StepFrames(1);
    EXPECT_EQ(Locks(), std::vector<std::string>{"RateUs"}) << "only the box's own lock goes";
}

TEST_F(RateUsPopupTest, TheRateUsButtonHidesAfterFiveStars) {
    struct Case {
        int stored;
        bool shown;
    } cases[] = {{0, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        CustomPrefs::SetInt("RateUsResult", c.stored);
        Engine::GameObject* object = Engine::GameObject::Create("ButtonRateUs");
        auto* button = object->AddComponent<Engine::Button>();
        object->AddComponent<Code::RateUsButton>()->_button = Engine::Ref<Engine::Button>(button);
        // Switching the object off and on runs its enabling again, now that the stored result and
        // the button reference are both in place. Whether it is still active afterwards is the
        // answer under test.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_EQ(object->activeSelf(), c.shown) << c.stored;
        if (c.shown) {
            Tap(Engine::Ref<Engine::Button>(button));
            EXPECT_EQ(Locks(), std::vector<std::string>{"RateUs"}) << "a tap opens the prompt";
            // Closes the prompt so that the lock is released and the next case starts with no box
            // open.
            env->UI->Messages->CloseAll();
            StepFrames(1);
        }
    }
}

// Outer spaces are dropped and inner runs become one space, so "  john   smith " gives "john
// smith". A name of blanks alone counts as empty and not as too short.
TEST(FeedbackValidatorTest, NamesAreCleanedAndJudged) {
    using Error = Code::FeedbackValidator::Error;
    struct Case {
        const char* input;
        Error error;
        const char* name;
    } cases[] = {
        {"ab", Error::TooShort, ""},
        {"  john   smith ", Error::None, "john smith"},
        {"jo@n", Error::BadFormat, ""},
        {"", Error::IsEmpty, ""},
        {"   ", Error::IsEmpty, ""},
        {"mary-jane_2", Error::None, "mary-jane_2"},
    };
    for (const auto& c : cases) {
        // A starting value that no case expects, so the check below proves that a rejected input
        // also overwrites the output, with an empty name.
        std::string name = "unchanged";
        EXPECT_EQ(Code::FeedbackValidator::TryGetName(c.input, name), c.error) << c.input;
        EXPECT_EQ(name, c.name) << c.input;
    }
}

TEST(FeedbackValidatorTest, InputAllowsSingleInnerSpacesOnly) {
    EXPECT_TRUE(Code::FeedbackValidator::IsInputValid(""));
    EXPECT_TRUE(Code::FeedbackValidator::IsInputValid("good game 10"));
    EXPECT_FALSE(Code::FeedbackValidator::IsInputValid("good  game"));
    EXPECT_FALSE(Code::FeedbackValidator::IsInputValid("good!"));
    // The length limit includes its end: 1000 characters pass and 1001 do not.
    EXPECT_FALSE(Code::FeedbackValidator::IsInputValid(std::string(1001, 'a')));
    EXPECT_TRUE(Code::FeedbackValidator::IsInputValid(std::string(1000, 'a')));
    std::string output;
    // The answer tells whether anything was replaced. Here two runs of blanks, tabs included,
    // become single spaces; "a b" below has no such run and gives false.
    EXPECT_TRUE(Code::FeedbackValidator::TryDeleteMultipleSpaces("a  b\t\t c", output));
    EXPECT_EQ(output, "a b c");
    EXPECT_FALSE(Code::FeedbackValidator::TryDeleteMultipleSpaces("a b", output));
}

}  // namespace
