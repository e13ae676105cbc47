/*
 * Computes where a simulated banner goes and applies it to the banner's rectangle. The chosen size
 * is scaled to pixels by the device's dpi, the position picks an anchor and an inward shift, and
 * the notch shift is added last. Showing recomputes all of this, so changed settings or a new
 * orientation take effect at the next show.
 */
#include "services/ads_analytics/ad_simulator/BannerView.h"

#include <fmt/format.h>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"

namespace Modules::Advertising {

namespace {

// Sizes before dpi scaling. A size type outside the listed ones gives a zero size.
Engine::Vector2 PointsOf(const CustomBannerSettings& settings) {
    switch (settings.sizeType) {
        case BannerSizeType::BannerType_320x50:
            return {320.0f, 50.0f};
        case BannerSizeType::BannerType_300x250:
            return {300.0f, 250.0f};
        case BannerSizeType::BannerType_728x90:
            return {728.0f, 90.0f};
        case BannerSizeType::BannerType_160x600:
            return {160.0f, 600.0f};
        case BannerSizeType::BannerType_Custom:
            return settings.customBannerSize;
    }
    return {0.0f, 0.0f};
}

bool IsTop(BannerPosition p) {
    return p == BannerPosition::Top || p == BannerPosition::TopLeft || p == BannerPosition::TopRight;
}
bool IsBottom(BannerPosition p) {
    return p == BannerPosition::Bottom || p == BannerPosition::BottomLeft || p == BannerPosition::BottomRight;
}

}  // namespace

int BannerView::GetBannerSizeMultiplier(int dpi) {
    // The multiplier is a whole number: 320 dpi gives 2, 420 dpi gives 2.625 and so 3, and 400 dpi
    // gives 2.5, which rounds to the even 2.
    return Engine::Mathf::RoundToInt(static_cast<float>(dpi) / 160.0f);
}

// Each handled orientation moves only the banners at one edge, and moves them inward. In portrait
// with a notch of 40, Top shifts by (0, -40) while Bottom stays put. Other orientations give no
// shift.
Engine::Vector2 BannerView::GetNotchAreaSizeShift(const CustomBannerSettings& settings) {
    const float notch = settings.NotchAreaSize();
    const BannerPosition p = settings.position;
    switch (Engine::Screen::Orientation()) {
        case Engine::ScreenOrientation::Portrait:
            if (IsTop(p)) return {0.0f, -notch};
            break;
        case Engine::ScreenOrientation::PortraitUpsideDown:
            if (IsBottom(p)) return {0.0f, notch};
            break;
        case Engine::ScreenOrientation::LandscapeLeft:
            if (p == BannerPosition::TopRight || p == BannerPosition::BottomRight) return {-notch, 0.0f};
            break;
        case Engine::ScreenOrientation::LandscapeRight:
            if (p == BannerPosition::TopLeft || p == BannerPosition::BottomLeft) return {notch, 0.0f};
            break;
        default:
            break;
    }
    return {0.0f, 0.0f};
}

// For a 320x50 banner at 320 dpi the multiplier is 2 and the size 640x100. At Bottom with a home
// area of 60 the shift is (0, 50 + 60) = (0, 110); at Top it is (0, -50), since the home area
// counts only for bottom positions.
BannerViewSettings BannerView::GetBannerSettings(const CustomBannerSettings& settings) const {
    const float m = static_cast<float>(GetBannerSizeMultiplier(settings.CurrentDeviceDPI()));
    const Engine::Vector2 points = PointsOf(settings);
    BannerViewSettings view;
    view.size = Engine::Vector2(points.x * m, points.y * m);
    // Half the size, because with a centred pivot that shift puts the banner's edge on the screen
    // edge it is anchored to.
    const float w = view.size.x / 2.0f;
    const float h = view.size.y / 2.0f;
    const float home = settings.HomeButtonAreaSize();
    switch (settings.position) {
        case BannerPosition::Top:
            view.anchor = {0.5f, 1.0f};
            view.positionShift = {0.0f, -h};
            break;
        case BannerPosition::Bottom:
            view.anchor = {0.5f, 0.0f};
            view.positionShift = {0.0f, h + home};
            break;
        case BannerPosition::TopLeft:
            view.anchor = {0.0f, 1.0f};
            view.positionShift = {w, -h};
            break;
        case BannerPosition::TopRight:
            view.anchor = {1.0f, 1.0f};
            view.positionShift = {-w, -h};
            break;
        case BannerPosition::BottomLeft:
            view.anchor = {0.0f, 0.0f};
            view.positionShift = {w, h + home};
            break;
        case BannerPosition::BottomRight:
            view.anchor = {1.0f, 0.0f};
            view.positionShift = {-w, h + home};
            break;
    }
    const Engine::Vector2 notch = GetNotchAreaSizeShift(settings);
    view.positionShift = Engine::Vector2(view.positionShift.x + notch.x, view.positionShift.y + notch.y);
    return view;
}

void BannerView::Show(const CustomBannerSettings& settings, const std::string& placement) {
    const BannerViewSettings view = GetBannerSettings(settings);
    // Order matters. Equal anchors and equal offsets first shrink the rectangle to a point at the
    // shift, then the two size calls grow it around its pivot. Setting the offsets last would
    // shrink it to nothing again.
    if (Engine::RectTransform* rect = viewRect.Get()) {
        rect->SetAnchorMin(view.anchor);
        rect->SetAnchorMax(view.anchor);
        rect->SetOffsetMin(view.positionShift);
        rect->SetOffsetMax(view.positionShift);
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, view.size.x);
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, view.size.y);
    }
    if (Engine::Text* text = viewText.Get()) text->SetText(fmt::format("BANNER: {}", placement));
    gameObject()->SetActive(true);
}

void BannerView::Hide() { gameObject()->SetActive(false); }

}  // namespace Modules::Advertising
