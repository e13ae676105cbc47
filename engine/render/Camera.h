#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene: perspective or orthographic, drawn into a part (`rect`, 0..1) of the
// screen.
//
// Points: world space; viewport space is 0..1 over the camera's rect with z the distance in
// front of the camera (world units); screen space is pixels from the bottom left with the same z.
class Camera : public Component {
public:
    // The first enabled camera on an active object tagged "MainCamera", or none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    bool orthographic() const noexcept { return orthographic_; }
    void SetOrthographic(bool ortho) noexcept { orthographic_ = ortho; }
    // Vertical, in degrees.
    float fieldOfView() const noexcept { return fieldOfView_; }
    void SetFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
    // Half the view's height in world units.
    float orthographicSize() const noexcept { return orthographicSize_; }
    void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }
    float nearClipPlane() const noexcept { return near_; }
    void SetNearClipPlane(float distance) noexcept { near_ = distance; }
    float farClipPlane() const noexcept { return far_; }
    void SetFarClipPlane(float distance) noexcept { far_ = distance; }
    // Draw order: higher depth draws later, on top.
    float depth() const noexcept { return depth_; }
    void SetDepth(float depth) noexcept { depth_ = depth; }
    // Width over height of the pixel rect, unless set (until ResetAspect).
    float aspect() const;
    void SetAspect(float aspect) noexcept { aspect_ = aspect; }
    void ResetAspect() noexcept { aspect_ = 0.0f; }
    const Rect& rect() const noexcept { return rect_; }
    void SetRect(Rect rect) noexcept { rect_ = rect; }
    // The rect in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    CameraClearFlags clearFlags() const noexcept { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) noexcept { clearFlags_ = flags; }
    Color backgroundColor() const noexcept { return backgroundColor_; }
    void SetBackgroundColor(Color color) noexcept { backgroundColor_ = color; }
    int cullingMask() const noexcept { return cullingMask_; }
    void SetCullingMask(int mask) noexcept { cullingMask_ = mask; }

    // View space looks down -z: Scale(1, 1, -1) times the camera's world-to-local placement
    // (scale ignored). Both matrices can be set until reset.
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix);
    void ResetWorldToCameraMatrix() noexcept { customView_ = false; }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix);
    void ResetProjectionMatrix() noexcept { customProjection_ = false; }

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

private:
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    float aspect_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    bool orthographic_ = false;
    bool customView_ = false;
    bool customProjection_ = false;
    Matrix4x4 view_;
    Matrix4x4 projection_;
};

}  // namespace Engine
