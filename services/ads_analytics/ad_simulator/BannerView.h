#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
class Text;
}

namespace Modules::Advertising {

class CustomBannerSettings;

// Where a simulated banner sits: its size in pixels, its anchor and its shift from the anchor.
struct BannerViewSettings {
    Engine::Vector2 size;
    Engine::Vector2 anchor;
    Engine::Vector2 positionShift;
};

// The simulated banner on the simulator's canvas: a rectangle laid out from the banner settings
// and the screen's orientation, with a text naming the placement. Main thread only.
class BannerView : public Engine::Component {
public:
    BannerView() = default;
    BannerView(const BannerView& other) = default;

    void Show(const CustomBannerSettings& settings, const std::string& placement);
    void Hide();

    BannerViewSettings GetBannerSettings(const CustomBannerSettings& settings) const;
    // dpi / 160, halves to even.
    static int GetBannerSizeMultiplier(int dpi);
    // The shift that keeps the banner off the notch, by the screen's orientation.
    static Engine::Vector2 GetNotchAreaSizeShift(const CustomBannerSettings& settings);

    Engine::Ref<Engine::Text> bannerDescription;
    Engine::Ref<Engine::RectTransform> viewRect;
    Engine::Ref<Engine::Text> viewText;
};

}  // namespace Modules::Advertising
