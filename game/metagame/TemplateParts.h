#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace Engine {
class Text;
}

namespace Code {
class UIMessageBox;
}

namespace Tarv {
class Localizator;
}

namespace Code {

// Small makers for the code-built box templates: a named child, a child holding one component and
// the translated labels of a template. Used while a template is built, on the main thread.
namespace TemplateParts {

template <class T>
Engine::Ref<T> Ref(T* value) {
    return Engine::Ref<T>(value);
}

Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name);

template <class T>
T* Part(Engine::GameObject& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<T>();
}

// A camera child "Camera" as the box's own camera.
void AddCamera(Engine::GameObject& root, UIMessageBox& box);

void LogMissingLook(const char* path);

// The settings asset at a template's path; a missing one is logged and the defaults hold.
template <class Look>
Look LoadLook(const char* path) {
    if (auto look = Engine::Resources::Load<Look>(path)) return *look;
    LogMissingLook(path);
    return Look();
}

// The labels of a template, translated when the box starts.
class Labels {
public:
    explicit Labels(Engine::GameObject& root);
    // A text under `parent`; with a key it is translated.
    Engine::Text* Add(Engine::GameObject& parent, const std::string& name, const std::string& key);

private:
    Tarv::Localizator* localizator_;
};

}  // namespace TemplateParts

}  // namespace Code
