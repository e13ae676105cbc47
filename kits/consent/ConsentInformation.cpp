/*
 * Plays a consent flow in which each call is recorded at once and answered later through one
 * shared helper. The call picks its scripted reply from the state shared with Simulator; after the
 * delay the helper changes the status if the step went well, records the answer and then runs the
 * completion. An update has to succeed before a form can be required, since the status starts as
 * Unknown.
 */
#include "kits/consent/ConsentInformation.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "kits/common/KitTimeline.h"
#include "kits/common/Outbox.h"
#include "kits/consent/ConsentState.h"

namespace Kits::Consent {
namespace {

using Json = nlohmann::ordered_json;
using Detail::State;
using Detail::StepScript;

void Record(Json line) { Outbox::Write("consent", std::move(line)); }

// Answers the step as scripted; `onNone` runs first when it went well.
void Answer(const char* step, const StepScript& script, Completion done, std::function<void()> onNone = {}) {
    // Nothing is scheduled here, so neither the completion nor the status change happens, though
    // the caller has already recorded the call.
    if (script.reply == Simulator::Reply::Never) return;
    // The error is copied now, so a script changed during the delay affects later calls only.
    std::optional<FormError> error;
    if (script.reply == Simulator::Reply::Error) error = script.error;
    KitTimeline::After(State().answerDelay, [step, error, done = std::move(done), onNone = std::move(onNone)] {
        // Runs before the line is built, so the recorded status is already the new one.
        if (!error && onNone) onNone();
        Json line = Json::object();
        line["answer"] = step;
        if (error)
            line["error"] = Json{{"code", error->code}, {"message", error->message}};
        else
            line["error"] = nullptr;
        line["status"] = ToString(State().status);
        Record(std::move(line));
        if (done) done(error);
    });
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

void ConsentInformation::RequestConsentInfoUpdate(RequestParameters parameters, Completion done) {
    Record(Json{{"call", "RequestConsentInfoUpdate"}, {"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}});
    ++State().updates;
    // statusAfterUpdate is read when the answer comes, so a value set during the delay still
    // counts.
    Answer("RequestConsentInfoUpdate", State().update, std::move(done),
           [] { State().status = State().statusAfterUpdate; });
}

ConsentStatus ConsentInformation::Status() { return State().status; }

void ConsentInformation::LoadAndShowConsentFormIfRequired(Completion done) {
    Record(Json{{"call", "LoadAndShowConsentFormIfRequired"}});
    // Read once, so the count, the script and the later status change agree even if the status
    // changes during the delay.
    const bool required = State().status == ConsentStatus::Required;
    if (required) ++State().formsShown;
    // When no form is required the default script answers none, even if the form is scripted to
    // fail or never answer.
    Answer("LoadAndShowConsentFormIfRequired", required ? State().form : StepScript{}, std::move(done), [required] {
        if (required) State().status = ConsentStatus::Obtained;
    });
}

void ConsentInformation::ShowPrivacyOptionsForm(Completion done) {
    Record(Json{{"call", "ShowPrivacyOptionsForm"}});
    ++State().privacyOptionsShown;
    Answer("ShowPrivacyOptionsForm", State().privacyOptions, std::move(done));
}

}  // namespace Kits::Consent
