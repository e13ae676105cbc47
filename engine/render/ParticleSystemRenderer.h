#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh };

// Draws the particles of the ParticleSystem on the same object.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode() const noexcept { return renderMode_; }
    void SetRenderMode(ParticleSystemRenderMode mode) noexcept { renderMode_ = mode; }
    // Stretching of stretched particles along their motion.
    float lengthScale() const noexcept { return lengthScale_; }
    void SetLengthScale(float scale) noexcept { lengthScale_ = scale; }
    float velocityScale() const noexcept { return velocityScale_; }
    void SetVelocityScale(float scale) noexcept { velocityScale_ = scale; }

private:
    ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
    float lengthScale_ = 2.0f;
    float velocityScale_ = 0.0f;
};

}  // namespace Engine
