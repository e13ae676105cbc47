/*
 * Keeps the kit's one state and sends its lines to the outbox. Raise serves the events that carry
 * only a placement id; their line goes out before the handlers run, so lines the handlers cause
 * follow it.
 */
#include "kits/billboard/BillboardState.h"

#include <utility>

#include "kits/common/KitStateStore.h"
#include "kits/common/Outbox.h"

namespace Kits::Billboard::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }
void ResetState() { KitStateStore<KitState>::Reset(); }

void Record(nlohmann::ordered_json line) { Outbox::Write("billboard", std::move(line)); }

void Raise(const char* name, System::Event<std::string>& event, const std::string& placementId) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = name;
    line["placement"] = placementId;
    Record(std::move(line));
    event.Raise(placementId);
}

}  // namespace Kits::Billboard::Detail
