/*
 * Gives the kit's calls and its simulator one shared state and one way to write outbox lines.
 */
#include "kits/attribution/AttributionState.h"

#include <utility>

#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"

namespace Kits::Attribution::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }

void ResetState() { KitStateStore<KitState>::Reset(); }

void Record(const char* key, const char* name, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // Set before the fields because ordered_json keeps insertion order, so the line opens with
    // "call" or "event".
    line[key] = name;
    for (auto& [k, value] : fields.items()) line[k] = std::move(value);
    // Must come before Write, as that call names no secret keys.
    TailMask::MaskFields(line, {"devKey"});
    Outbox::Write("attribution", std::move(line));
}

}  // namespace Kits::Attribution::Detail
