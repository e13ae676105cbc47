/*
 * Checks which camera counts as the main one and how cameras turn world points into viewport and
 * screen points and back. The fixture fixes the screen at 1000 by 2000 pixels, so the default
 * aspect is 0.5 and expected values can be worked out by hand. Some tests compare matrices or
 * known points with such values. The parameterized test instead sends points through each
 * conversion and its inverse, for perspective and orthographic cameras, at rest and turned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class CameraTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Facts facts;
        facts.width = 1000;
        facts.height = 2000;
        Screen::Set(facts);
    }
    void TearDown() override {
        // The screen facts are set through static calls and would otherwise carry over into later
        // tests.
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // Each camera gets a scale of 3, so every test that uses this helper also fails if the scale
    // leaks into the view.
    static Camera* MakeCamera(Vector3 position, Quaternion rotation, bool ortho) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPositionAndRotation(position, rotation);
        go->transform()->SetLocalScale({3, 3, 3});  // a camera's scale does not change its view
        auto* camera = go->AddComponent<Camera>();
        camera->SetOrthographic(ortho);
        return camera;
    }
};

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first but never tagged, so it must not be picked even though it is enabled.
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    Object::Destroy(second->gameObject());
    // Nothing is left to pick: first is disabled, second is destroyed and other has no tag.
    EXPECT_EQ(Camera::main(), nullptr);
    // The list leaves out the disabled camera as well as the destroyed one.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, AspectComesFromTheScreenAndTheRect) {
    auto* camera = MakeCamera(Vector3::zero, Quaternion::identity, false);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    camera->SetRect(Rect(0, 0, 1, 0.25f));  // 1000 x 500 pixels
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_EQ(camera->pixelWidth(), 1000);
    EXPECT_EQ(camera->pixelHeight(), 500);
    // A set aspect replaces the computed one until ResetAspect, which goes back to 2.0 and not 0.5
    // because the rect still applies.
    camera->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, MatricesFollowTheTransformAndSettings) {
    auto* camera = MakeCamera({1, 2, 3}, Quaternion::Euler(10, 20, 0), false);
    camera->SetFieldOfView(50);
    // The camera looks along its own +z while view space looks along -z, hence the flip in z. The
    // TRS uses a scale of one although the camera's transform has 3.
    Matrix4x4 expectedView = Matrix4x4::Scale({1, 1, -1}) *
                             Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 0), Vector3::one).inverse();
    EXPECT_EQ(camera->worldToCameraMatrix(), expectedView);
    // The test sets no clip planes, so 0.3 and 1000 are the defaults.
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Perspective(50, 0.5f, 0.3f, 1000));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4);
    // The orthographic size is half the height: 4 up and down, and 4 * 0.5 = 2 to each side.
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Ortho(-2, 2, -4, 4, 0.3f, 1000));
    Matrix4x4 custom = Matrix4x4::Scale({2, 2, 2});
    camera->SetProjectionMatrix(custom);
    EXPECT_EQ(camera->projectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    // The custom matrix only covered the settings; after the reset the same orthographic values
    // are back.
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Ortho(-2, 2, -4, 4, 0.3f, 1000));
}

TEST_F(CameraTest, KnownPointsLandWhereTheViewPutsThem) {
    // Looking down +z from the origin with a 90 degree view: at distance 10 the view is 20 high
    // and 10 wide (aspect 0.5).
    auto* perspective = MakeCamera(Vector3::zero, Quaternion::identity, false);
    perspective->SetFieldOfView(90);
    EXPECT_EQ(perspective->WorldToViewportPoint({0, 0, 10}), Vector3(0.5f, 0.5f, 10));
    EXPECT_EQ(perspective->WorldToViewportPoint({5, 10, 10}), Vector3(1, 1, 10));
    EXPECT_EQ(perspective->WorldToScreenPoint({-5, -10, 10}), Vector3(0, 0, 10));
    // At distance 10 the half width is 5, so x 2.5 is viewport 0.75, or pixel 750. The result's z
    // is the distance, not a pixel value.
    EXPECT_EQ(perspective->WorldToScreenPoint({2.5f, 0, 10}), Vector3(750, 1000, 10));
    // At distance 4 the view reaches 4 up and 2 to the side, so the right edge is x 2.
    EXPECT_EQ(perspective->ViewportToWorldPoint({1, 0.5f, 4}), Vector3(2, 0, 4));

    // Orthographic, size 5, turned to look down -y from above.
    auto* ortho = MakeCamera({0, 20, 0}, Quaternion::Euler(90, 0, 0), true);
    EXPECT_EQ(ortho->WorldToViewportPoint({0, 0, 0}), Vector3(0.5f, 0.5f, 20));
    // Turned this way, world z is up on the screen. Half sizes are 2.5 and 5, so (2.5, 5) in x and
    // z is the top right corner, and the depth is 20 - 3 = 17.
    EXPECT_EQ(ortho->WorldToViewportPoint({2.5f, 3, 5}), Vector3(1, 1, 17));
    EXPECT_EQ(ortho->ScreenToWorldPoint({0, 0, 20}), Vector3(-2.5f, 0, -5));
}

// One camera setup for the round trips. The label becomes part of the test name, so it may hold
// only letters, digits and underscores; euler is in degrees and rect in fractions of the screen.
struct RoundTripCase {
    const char* label;
    bool ortho;
    Vector3 position;
    Vector3 euler;
    Rect rect;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTripTest, ConversionsInvertEachOther) {
    const RoundTripCase& c = GetParam();
    auto* camera = MakeCamera(c.position, Quaternion::Euler(c.euler), c.ortho);
    camera->SetRect(c.rect);
    camera->SetFieldOfView(47);
    const Vector3 worldPoints[] = {{0, 0, 0}, {3, -2, 7}, {-4, 5, 1}, {1.5f, 0.5f, -2}};
    for (Vector3 world : worldPoints) {
        Vector3 forwardOffset = world - c.position;
        // Points at or behind the near plane are left out, since the view does not show them.
        if (Vector3::Dot(forwardOffset, camera->transform()->forward()) <= camera->nearClipPlane()) continue;
        Vector3 screen = camera->WorldToScreenPoint(world);
        Vector3 viewport = camera->WorldToViewportPoint(world);
        // Screen z is measured along the camera's forward axis, not as the straight distance to
        // the point.
        EXPECT_NEAR(screen.z, Vector3::Dot(forwardOffset, camera->transform()->forward()), 1e-3f) << c.label;
        EXPECT_LT((camera->ScreenToWorldPoint(screen) - world).magnitude(), 1e-3f) << c.label << " " << world;
        EXPECT_LT((camera->ViewportToWorldPoint(viewport) - world).magnitude(), 1e-3f) << c.label << " " << world;
        // Pixel values run into the thousands, so this tolerance is wider than the one for
        // viewport values.
        EXPECT_LT((camera->ViewportToScreenPoint(viewport) - screen).magnitude(), 1e-2f) << c.label;
        EXPECT_LT((camera->ScreenToViewportPoint(screen) - viewport).magnitude(), 1e-5f) << c.label;
    }
    // The z here is the depth to convert at. Points outside the rect must work too: the turned
    // perspective case covers x from 100 to 600, and 640 lies beyond that.
    const Vector3 screenPoints[] = {{0, 0, 5}, {100, 1900, 2}, {640, 321, 33}};
    for (Vector3 screen : screenPoints) {
        Vector3 world = camera->ScreenToWorldPoint(screen);
        Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_LT((back - screen).magnitude(), 2e-2f) << c.label << " " << screen << " -> " << back;
        // The ray through the point passes through the world point at that depth.
        Ray ray = camera->ScreenPointToRay(screen);
        // Drops a perpendicular from the world point onto the ray. If the point is on the ray, the
        // foot of it is the point itself.
        Vector3 along = ray.origin + ray.direction * Vector3::Dot(world - ray.origin, ray.direction);
        EXPECT_LT((along - world).magnitude(), 1e-3f) << c.label;
        // Rays start on the near plane, not at the camera's position.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane(), 1e-3f) << c.label;
    }
}

// Both projections appear once with the full screen and no turn and once turned with a partial
// rect, so a failure tells whether projection, rotation or rect is at fault.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraRoundTripTest,
    ::testing::Values(RoundTripCase{"perspective_at_rest", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      RoundTripCase{"perspective_turned_with_a_rect", false, {2, 8, -12}, {25, -15, 5},
                                    {0.1f, 0.2f, 0.5f, 0.6f}},
                      RoundTripCase{"orthographic_at_rest", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      RoundTripCase{"orthographic_turned_with_a_rect", true, {-3, 6, -9}, {30, 40, 0},
                                    {0.5f, 0, 0.5f, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraTest, ScreenRaysPointIntoTheView) {
    auto* perspective = MakeCamera({0, 0, -10}, Quaternion::identity, false);
    Ray centre = perspective->ScreenPointToRay({500, 1000, 0});
    EXPECT_EQ(centre.direction, Vector3(0, 0, 1));
    // The near plane lies 0.3 in front of the camera: -10 + 0.3 = -9.7.
    EXPECT_EQ(centre.origin, Vector3(0, 0, -9.7f));
    Ray corner = perspective->ViewportPointToRay({1, 1, 0});
    EXPECT_GT(corner.direction.x, 0.0f);
    // The view is twice as high as wide, so the corner ray leans more upwards than sideways.
    EXPECT_GT(corner.direction.y, corner.direction.x);

    auto* ortho = MakeCamera({0, 0, -10}, Quaternion::identity, true);
    Ray side = ortho->ViewportPointToRay({1, 0.5f, 0});
    EXPECT_EQ(side.direction, Vector3(0, 0, 1));
    // Orthographic rays are parallel and differ only in origin. With the default size of 5 the
    // right edge is 5 * 0.5 = 2.5 to the side.
    EXPECT_EQ(side.origin, Vector3(2.5f, 0, -9.7f));
}

}  // namespace
