/*
 * Runs a room's stay. Entering adds the configured scenes, then makes the template objects, then
 * tells the room manager; leaving tells the manager first, then destroys the objects if asked,
 * then runs the callback. The configuration behind this is read on first use and kept. Leave does
 * not unload the scenes.
 */
#include "game/shell/Room.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/RoomManager.h"

namespace Code {

Room::~Room() = default;

void Room::OnEnter(std::shared_ptr<RoomContext> context) {
    (void)context;
    LoadScenes();
    LoadTemplates();
    // Reported last, so the manager hears of the room after its template objects are made.
    if (Env* env = Env::Instance(); env != nullptr && env->Rooms) env->Rooms->OnRoomEntered(*this);
}

void Room::OnLeave() {
    if (Env* env = Env::Instance(); env != nullptr && env->Rooms) env->Rooms->BeforeLeaveRoom(*this);
}

void Room::Leave(bool destroyTemplates, System::Action<> onFinish) {
    OnLeave();
    if (destroyTemplates) DestroyTemplates();
    if (onFinish) onFinish();
}

// ClassName() selects the path, so a subclass finds its own configuration. An empty path skips the
// read and, like a failed read, ends in NewConfig. That default is kept, so the error is logged
// once and not on every call.
const std::shared_ptr<RoomConfig>& Room::Config() {
    if (config_) return config_;
    Env* env = Env::Instance();
    const std::string path =
        env != nullptr && env->Config ? env->Config->GetRoomConfigResourcePath(ClassName()) : "";
    config_ = path.empty() ? nullptr : ReadConfig(path);
    if (!config_) {
        Engine::Debug::LogError("[Room] " + ClassName() + ": no room configuration at '" + path +
                                "'; the room adds no scene and no template");
        config_ = NewConfig();
    }
    return config_;
}

void Room::CallOnEnter(std::shared_ptr<RoomContext> context) {
    OnEnter(std::move(context));
}

void Room::LoadScenes() {
    for (const std::string& scene : Config()->Scenes())
        Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
}

void Room::LoadTemplates() {
    // Copied: a template's hooks may reach this room's configuration.
    const std::vector<Engine::AssetRef<Engine::Template>> templates = Config()->Templates();
    // Starts an empty list even when no template is configured; a skipped template adds no entry
    // to it.
    templateInstances_.emplace();
    for (const auto& reference : templates) {
        std::shared_ptr<Engine::Template> source = reference.Get();
        if (!source) {
            Engine::Debug::LogError("[Room] " + ClassName() +
                                    ": a configured template is missing; it is skipped");
            continue;
        }
        templateInstances_->emplace_back(Engine::Object::Instantiate(*source));
    }
}

void Room::DestroyTemplates() {
    if (!templateInstances_) return;
    // The list is taken out and reset before anything is destroyed, so a call that comes back here
    // meanwhile finds nothing to do and cannot disturb the loop. Objects already destroyed
    // elsewhere are passed over.
    std::vector<Engine::Ref<Engine::GameObject>> instances = std::move(*templateInstances_);
    templateInstances_.reset();
    for (const auto& instance : instances)
        if (instance) Engine::Object::Destroy(instance.Get());
}

std::shared_ptr<RoomConfig> Room::ReadConfig(const std::string& path) const {
    return Engine::Resources::LoadAssignable<RoomConfig>(path);
}

std::shared_ptr<RoomConfig> Room::NewConfig() const {
    return std::make_shared<RoomConfig>();
}

}  // namespace Code
