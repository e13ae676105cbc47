/*
 * Registers each camera for lookup and converts points between world, viewport and screen space.
 * World points go through the view matrix, the projection and the divide by w, and
 * ViewportToWorldPoint runs that path backwards. The matrices are worked out on each call from the
 * transform and the settings unless custom ones were set, so there is no cache to refresh after a
 * change. The screen conversions and the default aspect rest on pixelRect, so they follow the
 * current screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Allocated once and not freed, so a camera destroyed during static destruction can still remove
// itself from the list.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*>* cameras = new std::vector<Camera*>();
    return *cameras;
}

void Forget(Camera* camera) { std::erase(Registry(), camera); }

}  // namespace

Camera::Camera() { Registry().push_back(this); }

// Written out because a copy has to register itself too; a defaulted copy constructor would leave
// it out of allCameras. A field added to the class must be added to this list as well.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView_(other.fieldOfView_),
      orthographicSize_(other.orthographicSize_),
      near_(other.near_),
      far_(other.far_),
      depth_(other.depth_),
      aspect_(other.aspect_),
      rect_(other.rect_),
      clearFlags_(other.clearFlags_),
      backgroundColor_(other.backgroundColor_),
      cullingMask_(other.cullingMask_),
      orthographic_(other.orthographic_),
      customView_(other.customView_),
      customProjection_(other.customProjection_),
      view_(other.view_),
      projection_(other.projection_) {
    Registry().push_back(this);
}

Camera::~Camera() { Forget(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result;
    for (Camera* c : Registry())
        if (c->IsAlive() && c->isActiveAndEnabled()) result.push_back(c);
    std::sort(result.begin(), result.end(),
              [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return result;
}

// Builds and sorts the full list on each call; among several tagged cameras the one with the
// lowest instance ID wins.
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    Rect r = rect_;
    // Clamps the edges, not the size, so a rect partly off the screen is cut. With x = -0.25 and
    // width = 1 the edges become 0 and 0.75, which is 600 pixels on a screen 800 wide.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // Zero or less means no aspect was set. A rect without height then answers 1 instead of
    // dividing by zero.
    if (aspect_ > 0.0f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customView_) return view_;
    const Transform* t = transform();
    Matrix4x4 placement = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) : Matrix4x4::identity;
    // Mirrors z after going to local space: a point 5 units ahead has local z = 5 and view z = -5.
    // Without a transform the camera counts as standing at the origin.
    return Matrix4x4::Scale({1, 1, -1}) * placement.inverse();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& matrix) {
    view_ = matrix;
    customView_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return projection_;
    float a = aspect();
    if (orthographic_) {
        // The size gives the half height and the aspect widens it: size 5 with aspect 2 spans
        // -10..10 across and -5..5 up.
        float s = orthographicSize_;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

void Camera::SetProjectionMatrix(const Matrix4x4& matrix) {
    projection_ = matrix;
    customProjection_ = true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    float w = clip.w;
    if (std::fabs(w) < 1e-20f) w = 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    // The view-space line through the point, from the near plane to the far plane, cut at the
    // asked distance.
    Matrix4x4 inverse = projectionMatrix().inverse();
    // Viewport 0..1 becomes clip space -1..1, so the centre 0.5 maps to 0.
    float x = position.x * 2.0f - 1.0f, y = position.y * 2.0f - 1.0f;
    Vector3 nearPoint = inverse.MultiplyPoint({x, y, -1.0f});
    Vector3 farPoint = inverse.MultiplyPoint({x, y, 1.0f});
    float span = farPoint.z - nearPoint.z;
    // View z is negative ahead of the camera, hence the minus on the distance. With planes at 1
    // and 11 and a distance of 6, t = (-6 + 1) / -10 = 0.5, halfway along the line. Distances
    // outside the planes extrapolate, and a line without depth answers its near point.
    float t = span != 0.0f ? (-position.z - nearPoint.z) / span : 0.0f;
    Vector3 view = nearPoint + (farPoint - nearPoint) * t;
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    Rect r = pixelRect();
    // A rect without width or height answers 0 on that axis; z passes through unchanged.
    return {r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    // The two distances come from near_ and far_ even when a custom projection is set.
    Vector3 from = ViewportToWorldPoint({position.x, position.y, near_});
    Vector3 to = ViewportToWorldPoint({position.x, position.y, far_});
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

}  // namespace Engine
