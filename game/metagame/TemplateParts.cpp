/*
 * Child is the base that Part builds on, and AddCamera and Labels::Add go through Part, so each
 * object made here hangs under the parent it is given.
 */
#include "game/metagame/TemplateParts.h"

#include "engine/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/shell/Localizator.h"
#include "game/shell/UIMessageBox.h"

namespace Code::TemplateParts {

Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name) {
    return Engine::GameObject::Create(name, parent.transform());
}

void AddCamera(Engine::GameObject& root, UIMessageBox& box) {
    box.ownCamera = Ref(Part<Engine::Camera>(root, "Camera"));
}

void LogMissingLook(const char* path) {
    Engine::Debug::LogError(std::string("[MetagameBoxTemplates] the settings asset '") + path +
                            "' is missing; the template keeps its defaults");
}

// The localizer sits on the template's root and is kept as a raw pointer, so a Labels must not be
// used after that root is gone.
Labels::Labels(Engine::GameObject& root) : localizator_(root.AddComponent<Tarv::Localizator>()) {}

Engine::Text* Labels::Add(Engine::GameObject& parent, const std::string& name, const std::string& key) {
    auto* text = Part<Engine::Text>(parent, name);
    // An empty key registers nothing, which suits texts filled in by code.
    if (!key.empty()) localizator_->labels.push_back({key, Ref(text), {}});
    return text;
}

}  // namespace Code::TemplateParts
