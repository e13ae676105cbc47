#pragma once

#include <string>
#include <vector>

#include "game/shell/IAdAvailabilitySender.h"

namespace Testing {

// The ad-availability sender for tests: each event kept as "<event> <placement> <result> <ad type>".
class RecordingAdAvailabilitySender : public Code::IAdAvailabilitySender {
public:
    void SendAvailability(const std::string& eventName, const std::string& placement, const std::string& result,
                          const std::string& adType) override;

    std::vector<std::string> sent;
};

}  // namespace Testing
