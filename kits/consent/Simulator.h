#pragma once

#include "kits/consent/ConsentInformation.h"

namespace Kits::Consent {

// The control of the consent-platform stand-in, for tests and the host. Every engine reset
// (Player::Reset) restores the defaults: each step answers with none after 0.2 s, and an update
// finds the status Required. Main thread only.
class Simulator {
public:
    enum class Reply { None, Error, Never };
    static constexpr double kDefaultAnswerDelay = 0.2;

    static void SetStatusAfterUpdate(ConsentStatus status);
    static void SetUpdateReply(Reply reply, FormError error = {1, "Consent information update failed"});
    static void SetConsentFormReply(Reply reply, FormError error = {2, "The consent form failed"});
    static void SetPrivacyOptionsReply(Reply reply, FormError error = {3, "The privacy options form failed"});
    static void SetAnswerDelay(double seconds);

    static int Updates();
    static int ConsentFormsShown();
    static int PrivacyOptionsShown();
    static void Reset();
};

}  // namespace Kits::Consent
