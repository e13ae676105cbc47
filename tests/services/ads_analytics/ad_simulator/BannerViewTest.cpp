/*
 * Checks the layout arithmetic of the simulated banner: its size in pixels, the screen point it is
 * anchored to and the shift from that point. Each test fills in banner settings, and Layout sets
 * the global screen facts before asking the view for the result. Size depends on the banner type
 * and the dpi; the shift builds on that size and adds the notch and home areas where they apply.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"
#include "services/ads_analytics/ad_simulator/BannerView.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Advertising;
using Engine::ScreenOrientation;

class BannerViewTest : public Testing::EngineFixture {
protected:
    void TearDown() override {
        // Layout changes the global screen facts, so they are put back here; otherwise the last
        // orientation would carry over into later tests.
        Engine::Screen::Reset();
        Testing::EngineFixture::TearDown();
    }

    // The orientation must be set before the view is asked, since the settings passed in do not
    // contain it. Other screen facts keep their defaults.
    BannerViewSettings Layout(const CustomBannerSettings& settings, ScreenOrientation orientation) {
        Engine::Screen::Facts facts;
        facts.orientation = orientation;
        Engine::Screen::Set(facts);
        return view_->GetBannerSettings(settings);
    }

    BannerView* view_ = nullptr;

    void SetUp() override {
        Testing::EngineFixture::SetUp();
        // The component is added through its game object, and the fixture keeps only a plain
        // pointer that it does not delete.
        view_ = Engine::GameObject::Create("BannerView")->AddComponent<BannerView>();
    }
};

// The size is 320 x 50 times 3. The shift of 119 is half the height, 75, plus the home area of 44,
// which places the centre of the banner.
TEST_F(BannerViewTest, TheDefaultBannerIs960By150AndSitsAboveTheHomeArea) {
    const BannerViewSettings layout = Layout(CustomBannerSettings(), ScreenOrientation::Portrait);
    EXPECT_EQ(layout.size, Engine::Vector2(960.0f, 150.0f));
    EXPECT_EQ(layout.anchor, Engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(layout.positionShift, Engine::Vector2(0.0f, 119.0f));
}

// A customDpi of 0 stands for no custom value, and size is the expected result in pixels.
struct SizeCase {
    BannerSizeType type;
    DeviceDPI dpi;
    int customDpi;
    Engine::Vector2 size;
};

TEST_F(BannerViewTest, SizeIsPointsTimesTheDpiMultiplier) {
    // The multiplier is the dpi divided by 160 and rounded to a whole number: 401 / 160 = 2.506
    // gives 3, so 300 x 250 becomes 900 x 750. A nonzero custom dpi is used with None as well as
    // with Custom; when it is 0, both end at a multiplier of 3.
    const SizeCase cases[] = {
        {BannerSizeType::BannerType_320x50, DeviceDPI::PhoneB326, 0, {640.0f, 100.0f}},   // 2.04 -> 2
        {BannerSizeType::BannerType_300x250, DeviceDPI::PhoneC401, 0, {900.0f, 750.0f}},  // 2.506 -> 3
        {BannerSizeType::BannerType_728x90, DeviceDPI::PhoneG568, 0, {2912.0f, 360.0f}},  // 3.55 -> 4
        {BannerSizeType::BannerType_160x600, DeviceDPI::PhoneE324, 0, {320.0f, 1200.0f}},
        {BannerSizeType::BannerType_320x50, DeviceDPI::None, 0, {960.0f, 150.0f}},        // 463
        {BannerSizeType::BannerType_320x50, DeviceDPI::Custom, 0, {960.0f, 150.0f}},      // not 465 itself
        {BannerSizeType::BannerType_320x50, DeviceDPI::Custom, 160, {320.0f, 50.0f}},
        {BannerSizeType::BannerType_320x50, DeviceDPI::None, 400, {640.0f, 100.0f}},      // 2.5 -> 2, halves to even
        {BannerSizeType::BannerType_320x50, DeviceDPI::None, 560, {1280.0f, 200.0f}},     // 3.5 -> 4
        {BannerSizeType::BannerType_Custom, DeviceDPI::PhoneB326, 0, {200.0f, 60.0f}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", dpi " << static_cast<int>(c.dpi)
                                        << ", custom " << c.customDpi);
        CustomBannerSettings settings;
        settings.sizeType = c.type;
        settings.currentDeviceDPI = c.dpi;
        settings.customDeviceDPI = c.customDpi;
        // Set in every case but used only by the custom type, where 100 x 30 doubles to 200 x 60.
        // The other cases show that it is ignored.
        settings.customBannerSize = Engine::Vector2(100.0f, 30.0f);
        EXPECT_EQ(Layout(settings, ScreenOrientation::Portrait).size, c.size);
    }
}

// The flags notch and home tell whether the layout must keep clear of those areas. In anchor, 0 is
// left or bottom and 1 is right or top.
struct PlaceCase {
    BannerPosition position;
    ScreenOrientation orientation;
    bool notch;
    bool home;
    Engine::Vector2 anchor;
    Engine::Vector2 shift;
};

// A 320 x 50 banner at 160 dpi: half width 160, half height 25; notch 63, home area 44.
TEST_F(BannerViewTest, AnchorAndShiftFollowThePositionTheOrientationAndTheScreenAreas) {
    using P = BannerPosition;
    using O = ScreenOrientation;
    // The shift moves the banner's centre inwards by half its size, plus any area on that side.
    // The notch counts at the top in Portrait, at the bottom in PortraitUpsideDown, on the left in
    // LandscapeRight and on the right in LandscapeLeft; AutoRotation adds none. The home area
    // counts at the bottom in every orientation tried here. Bottom and upside down with both areas
    // gives 25 + 63 + 44 = 132.
    const PlaceCase cases[] = {
        {P::Top, O::Portrait, true, true, {0.5f, 1.0f}, {0.0f, -88.0f}},
        {P::Top, O::Portrait, false, true, {0.5f, 1.0f}, {0.0f, -25.0f}},
        {P::Top, O::PortraitUpsideDown, true, true, {0.5f, 1.0f}, {0.0f, -25.0f}},
        {P::Bottom, O::Portrait, true, true, {0.5f, 0.0f}, {0.0f, 69.0f}},
        {P::Bottom, O::Portrait, true, false, {0.5f, 0.0f}, {0.0f, 25.0f}},
        {P::Bottom, O::PortraitUpsideDown, true, true, {0.5f, 0.0f}, {0.0f, 132.0f}},
        {P::TopLeft, O::Portrait, true, true, {0.0f, 1.0f}, {160.0f, -88.0f}},
        {P::TopLeft, O::LandscapeRight, true, true, {0.0f, 1.0f}, {223.0f, -25.0f}},
        {P::TopLeft, O::LandscapeLeft, true, true, {0.0f, 1.0f}, {160.0f, -25.0f}},
        {P::TopRight, O::Portrait, true, true, {1.0f, 1.0f}, {-160.0f, -88.0f}},
        {P::TopRight, O::LandscapeLeft, true, true, {1.0f, 1.0f}, {-223.0f, -25.0f}},
        {P::BottomLeft, O::LandscapeRight, true, true, {0.0f, 0.0f}, {223.0f, 69.0f}},
        {P::BottomLeft, O::PortraitUpsideDown, true, false, {0.0f, 0.0f}, {160.0f, 88.0f}},
        {P::BottomRight, O::LandscapeLeft, true, true, {1.0f, 0.0f}, {-223.0f, 69.0f}},
        {P::BottomRight, O::LandscapeLeft, false, false, {1.0f, 0.0f}, {-160.0f, 25.0f}},
        {P::BottomRight, O::AutoRotation, true, true, {1.0f, 0.0f}, {-160.0f, 69.0f}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << static_cast<int>(c.position) << ", orientation "
                                        << static_cast<int>(c.orientation) << ", notch " << c.notch << ", home "
                                        << c.home);
        CustomBannerSettings settings;
        settings.currentDeviceDPI = DeviceDPI::None;
        // With 160 the multiplier is 1, so the shifts can be read directly from the 320 x 50 size.
        settings.customDeviceDPI = 160;
        settings.position = c.position;
        settings.useNotchArea = c.notch;
        settings.useHomeButtonArea = c.home;
        const BannerViewSettings layout = Layout(settings, c.orientation);
        EXPECT_EQ(layout.anchor, c.anchor);
        EXPECT_EQ(layout.positionShift, c.shift);
    }
}

}  // namespace
