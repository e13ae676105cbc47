#pragma once

// The content template of a cream skin: its material, the builder that turns the rope's rings
// into the cream mesh, the twist of the profile and of the texture along the rope, the texture
// scales, the ring's profile (AmplitudeCurve: a radius factor over the position 0..1 around the
// ring) and the colour of the nozzle's particles. The cream emitter loads one by name from the
// content catalogue and reads the rope's view of it through Profile. Main thread only.

#include <memory>
#include <vector>

#include "game/gameplay/CreamMeshBuilder.h"
#include "game/gameplay/CreamSkinProfile.h"
#include "game/gameplay/CreamSkinValues.h"
#include "game/shell/ContentAsset.h"

namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

namespace Code {

// Its authored look is the CreamSkinValues it derives from.
class CreamSkinAsset : public ContentAsset, public CreamSkinValues {
public:
    CreamSkinAsset() = default;
    CreamSkinAsset(const CreamSkinAsset& other) = default;

    AssetType GetAssetType() const override;

    // Samples AmplitudeCurve at i / segsCount into precalculatedAmps; only when segsCount
    // differs from the last call.
    void PrecalculateAmps(int segsCount);
    // Every particle system under the root, inactive ones included, starts in FXColor.
    void SetMainColorToParticles(Engine::GameObject* particlesRoot) const;
    // What the rope and the mesh builders read of this skin (amplitudes at twelve points).
    std::shared_ptr<const CreamSkinProfile> Profile();
    // The builder; the cylinder when none is set.
    const CreamSkinMeshBuilder& MeshBuilder() const;

    std::shared_ptr<Engine::Material> Material;
    std::shared_ptr<const CreamSkinMeshBuilder> SkinMeshGenerator;

    int precalculatedSegs = -1;
    std::vector<float> precalculatedAmps;
};

}  // namespace Code
