/*
 * Searches the scene for the consent window anew each frame, so it keeps no pointer to one, and
 * counts a press only when PressAccept returns true.
 */
#include "app/ConsentPlayer.h"

#include <ostream>

#include <fmt/format.h>

#include "app/OutboxFiles.h"
#include "engine/core/Object.h"
#include "services/ads_analytics/GDPRWindowController.h"

namespace App {

void ConsentPlayer::Start() {
    EnsureOutboxFile("mediation");
    EnsureOutboxFile("prebid");
    EnsureOutboxFile("consent");
}

void ConsentPlayer::NoteFrame(int frame, std::ostream& out) {
    auto* window = Engine::Object::FindObjectOfType<Modules::Advertising::GDPRWindowController>();
    // A window without its accept button is passed over and looked for again next frame.
    if (window == nullptr || !window->_acceptButton) return;
    const std::string header = window->headerTextView ? window->headerTextView->text() : std::string();
    out << fmt::format("creamline: frame {}: consent window \"{}\" shown; the player presses Accept\n", frame, header);
    if (window->PressAccept()) ++accepted_;
}

}  // namespace App
