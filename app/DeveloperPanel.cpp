/*
 * Keeps one helper for the run and moves its subscription from one room manager to the next.
 * AfterFrame compares the environment's manager with the one followed; on a change it unhooks,
 * clears the panel and follows the new one. Rooms entered then arrive at OnEntered through the
 * manager's event, and the listed options are swapped there.
 */
#include "app/DeveloperPanel.h"

#include <ostream>

#include <fmt/format.h>

#include "app/OutboxFiles.h"
#include "game/shell/DebugPanelHelper.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/Room.h"
#include "game/shell/RoomConfig.h"
#include "game/shell/RoomManager.h"
#include "kits/debug_panel/DebugPanel.h"
#include "runtime/Delegate.h"

namespace App {

namespace {

void Line(std::ostream& out, const std::string& line) {
    out << "creamline: debug panel: " << line << "\n";
}

// "Common (ReloadInitialScene, Restart, Reserve10M), Gameplay (GoMetagame)": what the panel lists.
std::string Listed() {
    std::string listed;
    for (const auto& container : Kits::DebugPanel::DebugPanel::Containers()) {
        std::string operations;
        for (const auto& operation : container->operations)
            operations += (operations.empty() ? "" : ", ") + operation.name;
        listed += fmt::format("{}{} ({})", listed.empty() ? "" : ", ", container->name, operations);
    }
    return listed.empty() ? "nothing" : listed;
}

}  // namespace

DeveloperPanel::DeveloperPanel(std::ostream& out, bool consoleBuild) : out_(out), consoleBuild_(consoleBuild) {}

DeveloperPanel::~DeveloperPanel() {
    Unfollow();
}

void DeveloperPanel::AfterFrame() {
    if (!consoleBuild_) return;
    Code::Env* env = Code::Env::Instance();
    const std::shared_ptr<Code::RoomManager> rooms = env != nullptr ? env->Rooms : nullptr;
    // The test for a manager is needed because an expired weak pointer locks to null: with the
    // environment gone too, null would equal null and the old subscription would pass for a
    // current one.
    if (following_ && rooms_.lock() == rooms && rooms) return;
    if (following_) {
        Unfollow();
        if (helper_ && helper_->DebuggingEnabled()) {
            // Unfollow has already forgotten which room was listed, so everything is taken off
            // instead of one room's options.
            helper_->UnregisterAll();
            Line(out_, "the environment went with its rooms; their options are off the panel");
        }
    }
    if (!rooms) return;
    if (!helper_) {
        // An environment without a configuration counts as enabled.
        const bool enabled = env->Config == nullptr || env->Config->debugPanelEnabled;
        helper_ = std::make_unique<Tarv::DebugPanelHelper>(enabled);
        EnsureOutboxFile(Kits::DebugPanel::DebugPanel::kOutboxName);
        Line(out_, enabled ? "made; each room entered lists its options"
                           : "made switched off (debugPanelEnabled is false); no option is listed");
    }
    Follow(rooms);
}

void DeveloperPanel::Follow(const std::shared_ptr<Code::RoomManager>& rooms) {
    rooms_ = rooms;
    following_ = true;
    rooms->OnSwitchFinished().Add(System::Action<Code::Room&>::Bind<&DeveloperPanel::OnEntered>(this));
    // A room entered before the panel looked.
    if (rooms->CurrentRoom() && !rooms->IsSwitching()) OnEntered(*rooms->CurrentRoom());
}

// Also runs from the destructor, possibly with nothing followed; the lock then gives null and just
// the fields are reset.
void DeveloperPanel::Unfollow() {
    if (auto rooms = rooms_.lock())
        rooms->OnSwitchFinished().Remove(System::Action<Code::Room&>::Bind<&DeveloperPanel::OnEntered>(this));
    rooms_.reset();
    following_ = false;
    listed_ = nullptr;
}

void DeveloperPanel::OnEntered(Code::Room& room) {
    // The comparison keeps a room announced twice in a row from being registered twice.
    if (!helper_ || !helper_->DebuggingEnabled() || listed_ == &room) return;
    if (listed_ != nullptr) helper_->Unregister(listed_);
    listed_ = &room;
    const auto& config = room.Config();
    // A room without a configuration is registered with options 0.
    const int flags = config ? config->DebugPanelOptions() : 0;
    helper_->Register(&room, static_cast<Tarv::DebugPanelHelper::OptionType>(flags));
    Line(out_, fmt::format("{} (options {}) lists {}", room.ClassName(), flags, Listed()));
}

}  // namespace App
