/*
 * Keeps posted work in one list sorted by due time and runs what is due once a frame. The first
 * After hooks the frame and reset callbacks; RunDue then lifts due items off the front, and Cancel
 * removes one still in the list.
 */
#include "kits/common/KitTimeline.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace Kits {
namespace {

struct Item {
    double due = 0;
    std::uint64_t id = 0;
    std::function<void()> work;
};

struct TimelineState {
    std::vector<Item> items;  // in due order, ties in posting order
    std::uint64_t nextId = 1;
    bool hooked = false;
};

TimelineState& State() {
    static TimelineState* state = new TimelineState();
    return *state;
}

void RunDue() {
    TimelineState& s = State();
    const double now = Engine::Time::unscaledTime();
    // In a sorted list the due items come first: with due times 1.0, 2.0 and 3.5 and now at 2.0,
    // this finds 3.5 and two items run.
    auto firstLater = std::find_if(s.items.begin(), s.items.end(), [now](const Item& i) { return i.due > now; });
    std::vector<Item> due(std::make_move_iterator(s.items.begin()), std::make_move_iterator(firstLater));
    // Erased before any work runs, because work may call After and change the list. From here on
    // Cancel answers false for the items of this batch.
    s.items.erase(s.items.begin(), firstLater);
    for (Item& item : due) item.work();
}

void Hook() {
    TimelineState& s = State();
    if (s.hooked) return;
    // Stays set across resets, as a second hooking would register RunDue twice.
    s.hooked = true;
    Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [] { RunDue(); });
    Engine::Player::AddResetCallback([] {
        std::vector<Item> dropped;
        // Swapped out first, so the list is already empty when the dropped work's captures are
        // destroyed.
        dropped.swap(State().items);
    });
}

}  // namespace

std::uint64_t KitTimeline::After(double seconds, std::function<void()> work) {
    Hook();
    TimelineState& s = State();
    // An item due now still waits for the next frame's pass.
    const double due = Engine::Time::unscaledTime() + std::max(seconds, 0.0);
    // upper_bound lands behind equal due times, which keeps ties in posting order.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), due, [](double d, const Item& i) { return d < i.due; });
    const std::uint64_t id = s.nextId++;
    s.items.insert(at, Item{due, id, std::move(work)});
    return id;
}

bool KitTimeline::Cancel(std::uint64_t id) {
    TimelineState& s = State();
    auto it = std::find_if(s.items.begin(), s.items.end(), [id](const Item& i) { return i.id == id; });
    if (it == s.items.end()) return false;
    s.items.erase(it);
    return true;
}

std::size_t KitTimeline::Pending() { return State().items.size(); }

}  // namespace Kits
