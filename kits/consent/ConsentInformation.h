#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Kits::Consent {

// What the consent-management platform knows of the player's consent.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

const char* ToString(ConsentStatus status);

struct FormError {
    int code = 0;
    std::string message;
};

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Receives the error of a platform step, or none when it went well.
using Completion = std::function<void(const std::optional<FormError>&)>;

// The consent-management platform kit stand-in: an information update, the status it found, a
// consent form shown when required and a privacy-options form. Each step answers once, on the
// main thread and timed on the engine's unscaled clock, with an error or none; Simulator can make
// a step never answer. Every call and every answer is a line of the outbox "consent". Main thread
// only.
class ConsentInformation {
public:
    static void RequestConsentInfoUpdate(RequestParameters parameters, Completion done);
    // Unknown until an update has answered.
    static ConsentStatus Status();
    // Shows the form only while the status is Required; the player's choice makes it Obtained.
    static void LoadAndShowConsentFormIfRequired(Completion done);
    static void ShowPrivacyOptionsForm(Completion done);
};

}  // namespace Kits::Consent
