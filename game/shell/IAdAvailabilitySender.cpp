/*
 * Holds one process-wide sender and falls back to a silent one, so callers need no null check.
 */
#include "game/shell/IAdAvailabilitySender.h"

#include <utility>

namespace Code {
namespace {

class NeutralSender final : public IAdAvailabilitySender {
public:
    void SendAvailability(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

std::shared_ptr<IAdAvailabilitySender>& Installed() {
    static std::shared_ptr<IAdAvailabilitySender> sender;
    return sender;
}

}  // namespace

// Fetch it anew for each use: Install drops the held sender, which may destroy the object behind
// an earlier reference.
IAdAvailabilitySender& IAdAvailabilitySender::Current() {
    static NeutralSender neutral;
    const auto& sender = Installed();
    return sender ? *sender : neutral;
}

void IAdAvailabilitySender::Install(std::shared_ptr<IAdAvailabilitySender> sender) {
    Installed() = std::move(sender);
}

}  // namespace Code
