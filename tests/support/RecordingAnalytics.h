#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "framework/core/contracts/IAnalytics.h"

namespace Testing {

// The game's analytics interface, recording every call (thread-safe).
class RecordingAnalytics : public Tarv::IAnalytics {
public:
    struct Sent {
        std::string name;
        Modules::General::Abstraction::ObjectMap data;
    };

    void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) override;
    void SendBuffer() override;
    void SendTechData() override;

    std::vector<Sent> Events() const;
    // The events of one name, in the order sent.
    std::vector<Sent> EventsNamed(const std::string& name) const;
    int BufferFlushes() const;
    int TechDataRequests() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Sent> events_;
    int bufferFlushes_ = 0;
    int techDataRequests_ = 0;
};

}  // namespace Testing
