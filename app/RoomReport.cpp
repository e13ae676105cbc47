/*
 * Turns room changes into printed lines by subscribing to two events, the room manager's finished
 * switch and the scene manager's reload step. AfterFrame subscribes once the environment has both
 * managers and again when either is replaced, and Unfollow takes the handlers off. AskSwitch is
 * static and needs no report object: it prints the request and a refusal, and leaves an accepted
 * switch to the subscribed handlers.
 */
#include "app/RoomReport.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/shell/Env.h"
#include "game/shell/PreloadRoom.h"
#include "game/shell/Room.h"
#include "game/shell/RoomManager.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SceneManager.h"
#include "runtime/Delegate.h"

namespace App {

namespace {

void Line(std::ostream& out, const std::string& line) {
    out << "creamline: room: " << line << "\n";
}

}  // namespace

RoomReport::RoomReport(std::ostream& out) : out_(out) {}

// The handlers are bound to this object, so they must come off managers that outlive it.
RoomReport::~RoomReport() {
    Unfollow();
}

void RoomReport::RegisterTemplates() {
    // Empty screens: the metagame's and the level's own play come with their code.
    Engine::Templates::Register(kMetagameScreen, [](Engine::GameObject&) {});
    Engine::Templates::Register(kGameplayScreen, [](Engine::GameObject&) {});
}

void RoomReport::AskSwitch(const std::string& room, bool reload, std::ostream& out) {
    Code::Env* env = Code::Env::Instance();
    Line(out, fmt::format("asked to switch to {} {}", room, reload ? "with reload" : "without reload"));
    if (env == nullptr || !env->Rooms) {
        Line(out, "refused: the game has no environment yet");
        return;
    }
    // Both facts are read before the request, because SwitchToRoom may itself change whether a
    // switch is pending. A pending switch is named first: asking for an unknown room during a
    // switch prints "another switch is pending".
    const bool pending = env->Rooms->IsSwitching();
    const bool known = Code::RoomRegistry::Contains(room);
    // An accepted switch shows itself through the reload's steps and the room entered.
    if (env->Rooms->SwitchToRoom(room, reload, nullptr, System::Action<>([] {}))) return;
    const std::string current = env->Rooms->CurrentRoom() ? env->Rooms->CurrentRoom()->ClassName() : "none";
    const char* reason = pending ? "another switch is pending" : known ? "the room manager said no" : "no such room";
    Line(out, fmt::format("refused: {}; the room stays {}", reason, current));
}

void RoomReport::AfterFrame() {
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->Rooms || !env->SceneManager) return;
    // An expired weak pointer locks to null, which can't equal a live manager, so a replacement is
    // noticed even if it sits at the old address.
    if (rooms_.lock() == env->Rooms && scenes_.lock() == env->SceneManager) return;
    // When one manager alone was replaced, the other still has the handler; without this it would
    // be added twice and print its lines twice.
    Unfollow();
    rooms_ = env->Rooms;
    scenes_ = env->SceneManager;
    env->Rooms->OnSwitchFinished().Add(System::Action<Code::Room&>::Bind<&RoomReport::OnEntered>(this));
    env->SceneManager->OnStep().Add(
        System::Action<const std::string&>::Bind<&RoomReport::OnReloadStep>(this));
}

std::string RoomReport::Summary() const {
    return lastRoom_.empty() ? "none" : lastRoom_;
}

void RoomReport::Print(const std::string& line) {
    Line(out_, line);
}

// Null instances are skipped, so two live templates A and B give "templates built: A, B", and a
// room with no list or an empty one gives "none".
void RoomReport::OnEntered(Code::Room& room) {
    lastRoom_ = room.ClassName();
    std::string templates;
    if (const auto& instances = room.TemplateInstances())
        for (const auto& instance : *instances)
            if (instance) templates += (templates.empty() ? "" : ", ") + instance->name();
    Print(fmt::format("entered {}, templates built: {}", lastRoom_, templates.empty() ? "none" : templates));
    // The level's play has its own report.
    if (room.ClassName() != Code::PreloadRoom::kClassName && room.ClassName() != Code::GameplayRoom::kClassName)
        Print("the room's own play comes later");
}

void RoomReport::OnReloadStep(const std::string& step) {
    Print("reload: " + step);
}

// Managers already destroyed are skipped. The reset makes a second call do nothing and lets
// AfterFrame subscribe afresh.
void RoomReport::Unfollow() {
    if (auto rooms = rooms_.lock())
        rooms->OnSwitchFinished().Remove(System::Action<Code::Room&>::Bind<&RoomReport::OnEntered>(this));
    if (auto scenes = scenes_.lock())
        scenes->OnStep().Remove(System::Action<const std::string&>::Bind<&RoomReport::OnReloadStep>(this));
    rooms_.reset();
    scenes_.reset();
}

}  // namespace App
