/*
 * Joins the four arguments with single spaces into one line of `sent`; an empty argument still
 * leaves its separator in place.
 */
#include "tests/support/RecordingAdAvailabilitySender.h"

namespace Testing {

void RecordingAdAvailabilitySender::SendAvailability(const std::string& eventName, const std::string& placement,
                                                     const std::string& result, const std::string& adType) {
    sent.push_back(eventName + " " + placement + " " + result + " " + adType);
}

}  // namespace Testing
