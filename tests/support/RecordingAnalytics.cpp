/*
 * Records analytics calls under one mutex, which every method here takes for its whole body, so
 * calls may come from any thread. Readers return copies, which stay valid and unchanged while
 * further events arrive or Clear runs.
 */
#include "tests/support/RecordingAnalytics.h"

namespace Testing {

void RecordingAnalytics::SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) {
    std::lock_guard lock(mutex_);
    events_.push_back({eventName, data});
}

void RecordingAnalytics::SendBuffer() {
    std::lock_guard lock(mutex_);
    ++bufferFlushes_;
}

void RecordingAnalytics::SendTechData() {
    std::lock_guard lock(mutex_);
    ++techDataRequests_;
}

std::vector<RecordingAnalytics::Sent> RecordingAnalytics::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Names must match exactly, case included; an unknown name gives an empty list.
std::vector<RecordingAnalytics::Sent> RecordingAnalytics::EventsNamed(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<Sent> result;
    for (const auto& e : events_)
        if (e.name == name) result.push_back(e);
    return result;
}

int RecordingAnalytics::BufferFlushes() const {
    std::lock_guard lock(mutex_);
    return bufferFlushes_;
}

int RecordingAnalytics::TechDataRequests() const {
    std::lock_guard lock(mutex_);
    return techDataRequests_;
}

// All three records are reset under one lock, so no call can land between the resets.
void RecordingAnalytics::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    bufferFlushes_ = 0;
    techDataRequests_ = 0;
}

}  // namespace Testing
