/*
 * Writes the scripts that the consent calls read and returns the counters they raise, all through
 * the shared state. A reply or delay must be set before the call it is meant for, while the status
 * an update finds can still change until its answer.
 */
#include "kits/consent/Simulator.h"

#include <utility>

#include "kits/consent/ConsentState.h"

namespace Kits::Consent {

using Detail::State;

void Simulator::SetStatusAfterUpdate(ConsentStatus status) { State().statusAfterUpdate = status; }
void Simulator::SetUpdateReply(Reply reply, FormError error) { State().update = {reply, std::move(error)}; }
void Simulator::SetConsentFormReply(Reply reply, FormError error) { State().form = {reply, std::move(error)}; }
void Simulator::SetPrivacyOptionsReply(Reply reply, FormError error) {
    State().privacyOptions = {reply, std::move(error)};
}
void Simulator::SetAnswerDelay(double seconds) { State().answerDelay = seconds; }
int Simulator::Updates() { return State().updates; }
int Simulator::ConsentFormsShown() { return State().formsShown; }
int Simulator::PrivacyOptionsShown() { return State().privacyOptionsShown; }
void Simulator::Reset() { Detail::ResetState(); }

}  // namespace Kits::Consent
