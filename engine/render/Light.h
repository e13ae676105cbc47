/*
 * Holds the settings of a light as plain values with getters and setters. The setters are
 * independent of each other: changing the type leaves range and spot angle as they were, so they
 * are still there when the type is changed back.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

// A light's settings, kept for the renderer.
class Light : public Component {
public:
    LightType type() const noexcept { return type_; }
    void SetType(LightType type) noexcept { type_ = type; }
    Color color() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }
    float intensity() const noexcept { return intensity_; }
    // A negative intensity is stored as 0, so -2 reads back as 0. The other setters store what
    // they are given.
    void SetIntensity(float intensity) noexcept { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    float range() const noexcept { return range_; }
    void SetRange(float range) noexcept { range_ = range; }
    float spotAngle() const noexcept { return spotAngle_; }
    void SetSpotAngle(float degrees) noexcept { spotAngle_ = degrees; }
    LightShadows shadows() const noexcept { return shadows_; }
    void SetShadows(LightShadows shadows) noexcept { shadows_ = shadows; }
    int cullingMask() const noexcept { return cullingMask_; }
    void SetCullingMask(int mask) noexcept { cullingMask_ = mask; }

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    // -1 has all bits set, so the default mask leaves no layer out.
    int cullingMask_ = -1;
};

}  // namespace Engine
