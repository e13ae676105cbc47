#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/ColorScheme.h"

namespace Engine {
class Camera;
class Image;
class Material;
class Renderer;
}  // namespace Engine

namespace Code {

// The authored colour schemes of the gameplay background (kPath).
struct SceneVisualSettings {
    static constexpr const char* kPath = "Configs/SceneVisualSettings";

    std::vector<ColorScheme> Schemes;
    ColorScheme FeverModeScheme;
};
CREAMLINE_SETTINGS_RECORD(SceneVisualSettings, Schemes, FeverModeScheme)

// The camera rig of the gameplay scene with its gradient background: a quad in front of the
// camera sized to fill the view, whose own material copy blends a bright and a dark colour that
// ease 10 % a frame towards the applied scheme (the dark one also tints the header image). A
// level takes the next regular scheme every `period` level scenes (counted in the preferences
// store under "schemeIndex") or a random one of its own; the fever zone applies the fever scheme.
// Called by the level controller; main thread only.
class SceneVisual : public Engine::Component {
public:
    static constexpr const char* kSchemeIndexKey = "schemeIndex";

    SceneVisual() = default;
    SceneVisual(const SceneVisual& other) = default;

    void ApplyColorScheme(const ColorScheme& scheme);
    // Counts this level scene and applies Schemes[(count / period) mod Schemes.size()]. No
    // scheme (or a period below 1) is logged and keeps the colours.
    void ApplyNextColorSchemeWithPeriod(int period);
    // A uniformly random scheme of the list; nothing for an empty list.
    void ApplyRandomColorScheme(const std::vector<ColorScheme>& schemes);
    // As above, of the ColorScheme assets at these resource paths (a missing one is logged and
    // left out).
    void ApplyRandomColorScheme(const std::vector<std::string>& schemePaths);
    // Resizes the background quad (a unit quad, a child of the camera) to fill the camera's view
    // at the quad's depth for the current screen aspect: height 2 z tan(fov / 2), the field of
    // view read in degrees. With no quad and camera set up there is nothing to resize.
    void UpdateBackSize();
    // Takes the schemes at `path`; false (logged, nothing changed) when it is missing.
    bool LoadSettings(const std::string& path = SceneVisualSettings::kPath);

    const ColorScheme& CurrentScheme() const { return currentScheme_; }
    const ColorScheme& FeverModeScheme() const { return feverModeScheme; }
    int CurrentColorSchemeIndex() const { return currentColorSchemeIndex_; }
    Engine::Color ShownBrightColor() const { return color1Current_; }
    Engine::Color ShownDarkColor() const { return color2Current_; }

    // Editor values.
    Engine::Ref<Engine::Renderer> _rend;
    Engine::Ref<Engine::Camera> _cam;
    std::vector<ColorScheme> Schemes;
    ColorScheme feverModeScheme;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    ColorScheme currentScheme_;
    int currentColorSchemeIndex_ = 0;
    Engine::Color color1Target_ = Engine::Color::white;
    Engine::Color color1Current_ = Engine::Color::white;
    Engine::Color color2Target_ = Engine::Color::white;
    Engine::Color color2Current_ = Engine::Color::white;
    Engine::Ref<Engine::Image> thsImage_;
    std::shared_ptr<Engine::Material> material_;
};

}  // namespace Code
