#pragma once

// One ring of cream: a plain record owned by the rope (CreamRope), addressed by its index there.
// Links name the neighbouring rings of the same rope by index (-1 for none). The mesh builders
// read perimeterPoints, Generation, the skin, _position and whether a newer neighbour exists.

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/CollisionDetector.h"
#include "game/gameplay/CreamSkinProfile.h"

namespace Code {

struct CreamLink {
    int ring = -1;
    float rest = 0.0f;
    bool has() const { return ring >= 0; }
};

struct CreamParticle {
    static constexpr int perimeterSegs = CreamSkinProfile::kSegs;

    bool IsFree = false;
    bool IsFreezed = false;
    int Generation = 0;
    CreamLink connectionToNextPart;
    CreamLink connectionToPrevPart;
    std::array<float, perimeterSegs> perimeter{};
    float commonPerimeter = 0.0f;
    std::array<float, perimeterSegs> sin{};
    std::array<float, perimeterSegs> cos{};
    std::array<float, perimeterSegs> angle{};
    std::array<bool, perimeterSegs> perimeterStops{};
    bool allPerimeterStops = false;
    std::array<Engine::Vector3, perimeterSegs> perimeterPoints{};
    // Ids of the detectors worth testing, chosen at initialisation (capacity kept on reuse).
    std::vector<int> nearestColliderIDs;
    float targetScale = 0.0f;
    float strFunction = 1.0f;
    std::shared_ptr<const CreamSkinProfile> creamSkin;
    bool inTouchedRegion = false;
    bool stillRotate = true;
    std::array<Engine::Vector3, perimeterSegs> dirs{};
    Engine::Vector3 _position;
    Engine::Quaternion rotation = Engine::Quaternion::identity;
    Engine::Vector3 additionalSpeedVector;
    Engine::Vector3 additionalOrthoVector;
    Engine::Vector3 precalculatedPosition;
    std::shared_ptr<CollisionDetector> touchedCollider;
    float puffSpeed = 0.0185f;
    // Simulated seconds since initialisation; a ring that never lands freezes past the limit.
    float age = 0.0f;

    bool sticks() const { return touchedCollider != nullptr; }
};

}  // namespace Code
