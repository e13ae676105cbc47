#pragma once

// What the cream rope and the mesh builders read of a cream skin: the profile's twist along the
// rope, the texture mapping and the radius factor of each of a ring's twelve points (the skin's
// amplitude curve sampled at i / 12). A plain record filled by whoever loads the skin; rings
// keep a shared pointer to the one they were made with. Main thread only.

#include <array>

namespace Code {

struct CreamSkinProfile {
    static constexpr int kSegs = 12;

    float MeshTwistingAngle = 0.0f;
    float TextureTwistingAngle = 0.0f;
    float TextureLengthScale = 0.0f;
    float TextureWidthScale = 1.0f;
    std::array<float, kSegs> amps{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

}  // namespace Code
