#pragma once

namespace Modules::Atrium::Ioc {

// Marker of event records published through the event aggregator.
class IEvent {
public:
    virtual ~IEvent() = default;
};

}  // namespace Modules::Atrium::Ioc
