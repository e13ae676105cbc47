/*
 * Drives the consent calls against a scripted simulator and checks the answers, the resulting
 * status and the number of forms shown. Answers arrive while frames are stepped, so a test makes a
 * call, steps time and then looks at what Note collected in answers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kits/common/Outbox.h"
#include "kits/consent/ConsentInformation.h"
#include "kits/consent/Simulator.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::Consent;

class ConsentKitTest : public Testing::DataFolderFixture {
protected:
    std::vector<std::string> answers;

    // The callback keeps the fixture and the step pointer, not a copy of the text, so pass a
    // string literal. An answer reads "update none" or "update error ...".
    Completion Note(const char* step) {
        return [this, step](const std::optional<FormError>& error) {
            answers.push_back(std::string(step) + (error ? " error " + error->message : " none"));
        };
    }
};

TEST_F(ConsentKitTest, AnUpdateSetsTheStatusAndTheFormIsShownOnlyWhileRequired) {
    EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Unknown);
    ConsentInformation::RequestConsentInfoUpdate({}, Note("update"));
    EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Unknown) << "not before the answer";
    StepFrames(3, 0.1f);
    EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Required);
    ConsentInformation::LoadAndShowConsentFormIfRequired(Note("form"));
    StepFrames(3, 0.1f);
    EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Obtained);
    // Consent is already obtained here, so the callback is still answered without an error but no
    // second form appears.
    ConsentInformation::LoadAndShowConsentFormIfRequired(Note("form"));
    StepFrames(3, 0.1f);
    EXPECT_EQ(answers, (std::vector<std::string>{"update none", "form none", "form none"}));
    EXPECT_EQ(Simulator::ConsentFormsShown(), 1);
    EXPECT_EQ(Kits::Outbox::Lines("consent").size(), 6u);
}

TEST_F(ConsentKitTest, EachStepAnswersWithTheScriptedErrorOrNever) {
    Simulator::SetUpdateReply(Simulator::Reply::Error);
    Simulator::SetPrivacyOptionsReply(Simulator::Reply::Never);
    ConsentInformation::RequestConsentInfoUpdate({}, Note("update"));
    ConsentInformation::ShowPrivacyOptionsForm(Note("options"));
    // Ten simulated seconds give a late answer ample time to show up; the options callback must
    // still be silent.
    StepFrames(100, 0.1f);
    EXPECT_EQ(answers, std::vector<std::string>{"update error Consent information update failed"});
    EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Unknown);
    // The form counts as shown even though its answer never comes.
    EXPECT_EQ(Simulator::PrivacyOptionsShown(), 1);
}

}  // namespace
