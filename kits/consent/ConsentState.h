#pragma once

#include "kits/consent/ConsentInformation.h"
#include "kits/consent/Simulator.h"

// What the consent-platform kit keeps, shared by its calls and its simulator. Internal to the
// kit; main thread only.
namespace Kits::Consent::Detail {

struct StepScript {
    Simulator::Reply reply = Simulator::Reply::None;
    FormError error;
};

struct KitState {
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentStatus statusAfterUpdate = ConsentStatus::Required;
    StepScript update{Simulator::Reply::None, {1, "Consent information update failed"}};
    StepScript form{Simulator::Reply::None, {2, "The consent form failed"}};
    StepScript privacyOptions{Simulator::Reply::None, {3, "The privacy options form failed"}};
    double answerDelay = Simulator::kDefaultAnswerDelay;
    int updates = 0;
    int formsShown = 0;
    int privacyOptionsShown = 0;
};

KitState& State();
void ResetState();

}  // namespace Kits::Consent::Detail
