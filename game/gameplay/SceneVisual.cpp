#include "game/gameplay/SceneVisual.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace Code {

void SceneVisual::ApplyColorScheme(const ColorScheme& scheme) { currentScheme_ = scheme; }
void SceneVisual::ApplyNextColorSchemeWithPeriod(int) {}
void SceneVisual::ApplyRandomColorScheme(const std::vector<ColorScheme>&) {}
void SceneVisual::ApplyRandomColorScheme(const std::vector<std::string>&) {}
void SceneVisual::UpdateBackSize() {}
void SceneVisual::OnCreate() { Component::OnCreate(); }
void SceneVisual::OnUpdate() { Component::OnUpdate(); }

}  // namespace Code
