/*
 * Forwards each analytics call to the shared `recorder`, which does the locking and storing. The
 * pointer is dereferenced unchecked, so a test that replaces it must not leave it null.
 */
#include "tests/support/RecordingAnalyticsStatic.h"

namespace Testing {

Tarv::StaticType RecordingAnalyticsStatic::StaticType() const {
    return Tarv::StaticType::Analytics;
}

void RecordingAnalyticsStatic::SendEvent(const std::string& eventName,
                                         const Modules::General::Abstraction::ObjectMap& data) {
    recorder->SendEvent(eventName, data);
}

void RecordingAnalyticsStatic::SendBuffer() {
    recorder->SendBuffer();
}

void RecordingAnalyticsStatic::SendTechData() {
    recorder->SendTechData();
}

}  // namespace Testing
