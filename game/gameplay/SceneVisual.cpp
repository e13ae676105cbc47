/*
 * Chooses colour schemes for the gameplay background and fades the picture towards them. The Apply
 * methods end in ApplyColorScheme, which sets only the targets; OnUpdate moves the shown colours
 * and writes them to the material and header image. The quad is sized once on creation, so a later
 * change of screen or field of view needs another UpdateBackSize call.
 */
#include "game/gameplay/SceneVisual.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/shell/ProgressBarController.h"

namespace Code {

namespace {

// The share of the remaining gap closed per update, regardless of frame time: after 10 updates
// about 35 % of the gap is left, and a higher frame rate fades faster.
constexpr float kColorEasing = 0.1f;

}  // namespace

void SceneVisual::OnCreate() {
    Component::OnCreate();
    if (_rend) material_ = _rend->material();
    UpdateBackSize();
}

void SceneVisual::UpdateBackSize() {
    if (!_rend || !_cam) return;
    Engine::Transform* quad = _rend->transform();
    const float z = quad->localPosition().z;
    // At depth 10 and a field of view of 60 degrees the height is about 11.55; a 1080 by 1920
    // screen then gives a width of about 6.5.
    const float h = 2.0f * z * Engine::Mathf::Tan(_cam->fieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    const int height = Engine::Screen::Height();
    const float aspect = height > 0 ? static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
    quad->SetLocalScale(Engine::Vector3(aspect * h, h, 1.0f));
}

bool SceneVisual::LoadSettings(const std::string& path) {
    auto settings = Engine::Resources::Load<SceneVisualSettings>(path);
    if (!settings) {
        Engine::Debug::LogError(fmt::format("SceneVisual: settings {} are missing", path));
        return false;
    }
    // Replaces the lists only; the colours on show stay until a scheme is applied.
    Schemes = settings->Schemes;
    feverModeScheme = settings->FeverModeScheme;
    return true;
}

void SceneVisual::ApplyColorScheme(const ColorScheme& scheme) {
    currentScheme_ = scheme;
    color1Target_ = scheme.BackgroundBright;
    color2Target_ = scheme.BackgroundDark;
}

void SceneVisual::ApplyNextColorSchemeWithPeriod(int period) {
    // Keeps the division and both remainders below from dividing by zero, and returns before the
    // stored counter moves, so a failed call does not count as a level scene.
    if (Schemes.empty() || period < 1) {
        Engine::Debug::LogError(fmt::format(
            "SceneVisual: no colour scheme to take ({} schemes, period {}); the colours stay", Schemes.size(), period));
        return;
    }
    // The first call stores 0 and later ones add 1. With period 3 and two schemes, counters 0 to 2
    // give index 0, 3 to 5 give index 1, and 6 returns to 0.
    const int counter = Engine::Prefs::HasKey(kSchemeIndexKey) ? Engine::Prefs::GetInt(kSchemeIndexKey) + 1 : 0;
    Engine::Prefs::SetInt(kSchemeIndexKey, counter);
    const int count = static_cast<int>(Schemes.size());
    // A counter run past the int range wraps negative; keep the index in range.
    const int index = ((counter / period) % count + count) % count;
    // Set for regular schemes only; random and directly applied ones leave the last regular index
    // in place.
    currentColorSchemeIndex_ = index;
    ApplyColorScheme(Schemes[static_cast<std::size_t>(index)]);
}

void SceneVisual::ApplyRandomColorScheme(const std::vector<ColorScheme>& schemes) {
    if (schemes.empty()) return;
    const int index = Engine::Random::Range(0, static_cast<int>(schemes.size()));
    ApplyColorScheme(schemes[static_cast<std::size_t>(index)]);
}

void SceneVisual::ApplyRandomColorScheme(const std::vector<std::string>& schemePaths) {
    std::vector<ColorScheme> schemes;
    for (const std::string& path : schemePaths) {
        if (auto scheme = Engine::Resources::Load<ColorScheme>(path)) {
            schemes.push_back(*scheme);
        } else {
            Engine::Debug::LogError(fmt::format("SceneVisual: colour scheme {} is missing", path));
        }
    }
    // If no path loaded, the list is empty and the current targets stay.
    ApplyRandomColorScheme(schemes);
}

void SceneVisual::OnUpdate() {
    Component::OnUpdate();
    // The search repeats each update until an image is found, so the header may appear after this
    // component.
    if (!thsImage_) {
        if (auto* header = Engine::Object::FindObjectOfType<TopHeaderSprite>()) {
            thsImage_ = header->GetComponent<Engine::Image>();
        }
    }
    // Covers a renderer assigned after OnCreate. The colours ease even without a material, so one
    // found late takes up the fade where it stands.
    if (!material_ && _rend) material_ = _rend->material();
    color1Current_ = Engine::Color::Lerp(color1Current_, color1Target_, kColorEasing);
    color2Current_ = Engine::Color::Lerp(color2Current_, color2Target_, kColorEasing);
    if (material_) {
        material_->SetColor("_ColorGradientBright", color1Current_);
        material_->SetColor("_ColorGradientDark", color2Current_);
    }
    if (thsImage_) thsImage_->SetColor(color2Current_);
}

}  // namespace Code
