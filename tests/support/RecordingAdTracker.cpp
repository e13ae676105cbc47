/*
 * Turns each ad report into one line of text appended to `lines`, in call order: a leading word
 * for the kind of report, then the service name, the module and the remaining values. Tests
 * compare whole lines or pick one kind with Of, which relies on that leading word being followed
 * by a space. Nothing is quoted or escaped, so an empty value shows as two adjacent spaces or a
 * trailing one. The list has no lock, so reports and reads must not overlap across threads.
 */
#include "tests/support/RecordingAdTracker.h"

#include <fmt/format.h>

namespace Testing {

void RecordingAdTracker::SendAdRequested(const Service& service, AdModule module,
                                         const std::string& adIdentifier) {
    lines.push_back(fmt::format("requested {} {} {}", service.ServiceName(), ToString(module), adIdentifier));
}

// Here the delay comes before the result, whereas SendAdShow writes the result first; an expected
// line must follow the order of its own kind.
void RecordingAdTracker::SendAdRespond(const Service& service, AdModule module, int delay, Result result,
                                       const std::string& errorDescription, const std::string& adIdentifier) {
    lines.push_back(fmt::format("respond {} {} {} {} {} {}", service.ServiceName(), ToString(module), delay,
                                ToString(result), errorDescription, adIdentifier));
}

// The network name and the JSON carry labels because both may hold spaces or be empty; the
// identifier and revenue follow unlabelled.
void RecordingAdTracker::SendImpressionDataReceive(const Service& service, AdModule module,
                                                   const std::string& adNetworkName,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, double revenue) {
    lines.push_back(fmt::format("impression {} {} network={} impression={} {} {}", service.ServiceName(),
                                ToString(module), adNetworkName, impressionJsonData, adIdentifier, revenue));
}

void RecordingAdTracker::SendAdShow(const Service& service, AdModule module, Result result, int delay,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& placement) {
    lines.push_back(fmt::format("show {} {} {} {} {} {} {}", service.ServiceName(), ToString(module),
                                ToString(result), delay, errorDescription, adIdentifier, placement));
}

void RecordingAdTracker::SendAdClick(const Service& service, AdModule module, const std::string& adIdentifier,
                                     const std::string& placement) {
    lines.push_back(
        fmt::format("click {} {} {} {}", service.ServiceName(), ToString(module), adIdentifier, placement));
}

void RecordingAdTracker::SendAdExpire(const Service& service, AdModule module, int delay,
                                      const std::string& adIdentifier) {
    lines.push_back(
        fmt::format("expire {} {} {} {}", service.ServiceName(), ToString(module), delay, adIdentifier));
}

void RecordingAdTracker::SendAdAvailabilityCheck(const Service& service, AdModule module, bool available,
                                                 const std::string& placement,
                                                 const std::string& errorDescription) {
    // fmt writes the bool as true or false, not as 1 or 0.
    lines.push_back(fmt::format("availability {} {} {} {} {}", service.ServiceName(), ToString(module),
                                available, placement, errorDescription));
}

std::vector<std::string> RecordingAdTracker::Of(const std::string& word) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // that doesn't search the rest of the line. The added space demands the whole word: "show"
        // finds "show fake ...", while "sho" finds nothing.
        if (line.rfind(word + " ", 0) == 0) found.push_back(line);
    }
    return found;
}

}  // namespace Testing
