#include "kits/attribution/AttributionState.h"

#include <utility>

#include "engine/core/Player.h"
#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"

namespace Kits::Attribution::Detail {
namespace {

const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { ResetState(); });
    return true;
}();

}  // namespace

KitState& State() {
    (void)resetHooked;
    static KitState* state = new KitState();
    return *state;
}

void ResetState() {
    KitState& s = State();
    std::lock_guard lock(s.mutex);
    s.inits = 0;
    s.devKey.clear();
    s.appId.clear();
    s.receiver = {};
    s.starts = 0;
    s.adRevenueStarts = 0;
    s.calls.clear();
    s.inAppEvents.clear();
    s.revenues.clear();
}

void Record(const char* key, const char* name, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line[key] = name;
    for (auto& [k, value] : fields.items()) line[k] = std::move(value);
    TailMask::MaskFields(line, {"devKey"});
    Outbox::Write("attribution", std::move(line));
}

}  // namespace Kits::Attribution::Detail
