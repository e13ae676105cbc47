/*
 * Checks what travels between the activity wrapper and a simulated phone: popups, toasts, referrer
 * facts and the update state. A test sets facts on the phone or calls the wrapper, then reads the
 * other side. A pressed popup button runs its action on another thread, so the tests call Flush
 * before they read what the action wrote. Facts are set as a whole, so a test copies the current
 * ones, edits the copy and hands it back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/JavaProxy.h"
#include "engine/java/Phone.h"
#include "framework/core/native/QxActivity.h"
#include "framework/core/native/QxApplicationVersionComparator.h"
#include "runtime/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Phone;
using Modules::General::QxActivity;
using Modules::General::QxAndroidButtonOnPopup;
using Index = QxAndroidButtonOnPopup::ButtonIndex;

class QxActivityTest : public Testing::EngineFixture {};

TEST_F(QxActivityTest, PopupButtonsTakeTheSlotOfTheirIndex) {
    // An empty optional marks a slot without a button, which is different from a button with empty
    // text.
    const std::optional<std::string> none;
    const struct {
        const char* name;
        std::vector<std::pair<std::string, Index>> buttons;
        std::vector<std::optional<std::string>> labels;  // positive, negative, neutral
    } cases[] = {
        {"no buttons", {}, {none, none, none}},
        {"one of each", {{"yes", Index::Positive}, {"no", Index::Negative}, {"later", Index::Neutral}},
         {"yes", "no", "later"}},
        {"a later button of the same index wins", {{"first", Index::Negative}, {"second", Index::Negative}},
         {none, "second", none}},
        {"an unknown index is skipped", {{"odd", static_cast<Index>(7)}, {"ok", Index::Neutral}}, {none, none, "ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> pressed;
        std::vector<QxAndroidButtonOnPopup> buttons;
        // Each action keeps its own copy of the label, because the loop variable is gone when the
        // button is pressed. The list of presses is shared by reference and outlives the popup of
        // its case.
        for (const auto& [label, index] : c.buttons)
            buttons.push_back({label, System::Action<>([&pressed, label] { pressed.push_back(label); }), index});
        QxActivity::ShowPopup("Title", "Message", true, buttons, false);
        auto popup = Phone::ShownPopup();
        ASSERT_TRUE(popup);
        // There are three slots even when no button is given, and the loops below index all of
        // them.
        ASSERT_EQ(popup->labels.size(), 3u);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(popup->labels[slot], c.labels[slot]) << "slot " << slot;
            EXPECT_EQ(popup->buttons[slot] != nullptr, c.labels[slot].has_value()) << "slot " << slot;
        }
        // Each filled slot runs its own button's action.
        for (int slot = 0; slot < 3; ++slot) {
            if (!c.labels[static_cast<std::size_t>(slot)]) continue;
            pressed.clear();
            // A press closes the popup, so it is shown again for each slot.
            QxActivity::ShowPopup("Title", "Message", true, buttons, false);
            ASSERT_TRUE(Phone::PressPopupButton(slot));
            // Waits for the action on the Java thread; without it the list could be read before
            // the label is added.
            Phone::Flush();
            // Exactly one label is expected. With two negative buttons, slot 1 must give "second"
            // alone, so the replaced button's action does not run.
            EXPECT_EQ(pressed, std::vector<std::string>{*c.labels[static_cast<std::size_t>(slot)]});
        }
        // With no buttons nothing was pressed and the first popup is still up, so it is closed
        // before the next case.
        Phone::DismissPopup();
    }
}

TEST_F(QxActivityTest, APopupTravelsWithItsTextsAndFlagsAndItsButtonRunsOnTheJavaThread) {
    // Atomic because another thread writes it. It starts as true so that an action that never runs
    // also fails the check below.
    std::atomic<bool> onMain{true};
    QxActivity::ShowPopup("Saved", "Your cake is safe", false,
                          {{"OK", System::Action<>([&] { onMain = System::MainThread::IsCurrent(); }), Index::Positive}},
                          true);
    auto popup = Phone::ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title, "Saved");
    EXPECT_EQ(popup->message, "Your cake is safe");
    EXPECT_FALSE(popup->cancelable);
    EXPECT_TRUE(popup->boldAcceptButton);
    // The popup is not cancelable, so the dismissal is refused and the popup stays up for the
    // press that follows.
    EXPECT_FALSE(Phone::DismissPopup());
    ASSERT_TRUE(Phone::PressPopupButton(0));
    Phone::Flush();
    EXPECT_FALSE(onMain);
    EXPECT_FALSE(Phone::ShownPopup());
}

TEST_F(QxActivityTest, TheGameVersionIsLatestExactlyWhenNoUpdateIsNeeded) {
    // Both values are tried, so an answer that is fixed or not inverted by the comparator fails in
    // one of the rounds.
    for (bool updateNeeded : {false, true}) {
        Phone::Facts facts = Phone::CurrentFacts();
        facts.updateNeeded = updateNeeded;
        Phone::SetFacts(facts);
        EXPECT_EQ(QxActivity::IsNeedUpdate(), updateNeeded);
        EXPECT_EQ(Modules::General::QxApplicationVersionComparator::IsCurrentGameVersionLatest(), !updateNeeded);
    }
}

TEST_F(QxActivityTest, ToastsDebugAndReferrerReachTheActivity) {
    Phone::Facts facts = Phone::CurrentFacts();
    facts.referrerValid = true;
    facts.referrerScheme = "creamline";
    facts.referrerInfo = "campaign=spring";
    facts.referrerString = "creamline://campaign=spring";
    Phone::SetFacts(facts);
    QxActivity::ShowToast("Saved");
    QxActivity::SetDebugEnable(true);
    QxActivity::ProcessReferrer();
    EXPECT_EQ(Phone::Toasts(), std::vector<std::string>{"Saved"});
    EXPECT_TRUE(Phone::DebugEnabled());
    EXPECT_TRUE(QxActivity::IsReferrerInfoValid());
    EXPECT_EQ(QxActivity::ReferrerScheme(), "creamline");
    EXPECT_EQ(QxActivity::ReferrerInfo(), "campaign=spring");
    EXPECT_EQ(QxActivity::ReferrerString(), "creamline://campaign=spring");
    // The phone counts calls by method name, which shows that the request arrived exactly once.
    EXPECT_EQ(Phone::CallCount(QxActivity::METHOD_PROCESS_REFERRER), 1);
}

}  // namespace
