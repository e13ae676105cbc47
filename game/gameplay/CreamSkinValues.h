#pragma once

// The authored look of a cream skin beside its material and builder: the profile's twist per
// ring generation (radians), the texture's twist (u per generation), length (v per generation)
// and width (u around a ring), the ring's profile (a radius factor over 0..1 around the ring)
// and the colour of the nozzle's particles. A settings record, shared by the skin's template
// (CreamSkinAsset) and its authored asset (CreamSkinData). Main thread only.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

struct CreamSkinValues {
    float MeshTwistingAngle = 0.0f;
    float TextureTwistingAngle = 0.0f;
    float TextureLengthScale = 0.0f;
    float TextureWidthScale = 1.0f;
    Engine::AnimationCurve AmplitudeCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::Color FXColor = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(CreamSkinValues, MeshTwistingAngle, TextureTwistingAngle, TextureLengthScale,
                          TextureWidthScale, AmplitudeCurve, FXColor)

}  // namespace Code
