/*
 * Turns a skin's authored values into the plain record that rope and mesh builders read. Profile
 * drives PrecalculateAmps first, then copies its samples and the twist and texture values.
 */
#include "game/gameplay/CreamSkinAsset.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

ContentAsset::AssetType CreamSkinAsset::GetAssetType() const { return AssetType::CreamSkin; }

void CreamSkinAsset::PrecalculateAmps(int segsCount) {
    // Keyed on the count alone: editing AmplitudeCurve after sampling changes nothing until a
    // different count is asked for.
    if (segsCount == precalculatedSegs || segsCount < 0) return;
    precalculatedSegs = segsCount;
    precalculatedAmps.assign(static_cast<std::size_t>(segsCount), 0.0f);
    // Dividing by segsCount leaves out position 1: twelve points sample 0, 1/12 up to 11/12.
    for (int i = 0; i < segsCount; ++i)
        precalculatedAmps[static_cast<std::size_t>(i)] =
            AmplitudeCurve.Evaluate(static_cast<float>(i) / static_cast<float>(segsCount));
}

void CreamSkinAsset::SetMainColorToParticles(Engine::GameObject* particlesRoot) const {
    if (!particlesRoot) return;
    for (Engine::ParticleSystem* system : particlesRoot->GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->main().startColor = FXColor;
}

std::shared_ptr<const CreamSkinProfile> CreamSkinAsset::Profile() {
    PrecalculateAmps(CreamSkinProfile::kSegs);
    // A new record per call, so profiles handed out earlier keep their values.
    auto profile = std::make_shared<CreamSkinProfile>();
    profile->MeshTwistingAngle = MeshTwistingAngle;
    profile->TextureTwistingAngle = TextureTwistingAngle;
    profile->TextureLengthScale = TextureLengthScale;
    profile->TextureWidthScale = TextureWidthScale;
    for (int i = 0; i < CreamSkinProfile::kSegs; ++i) profile->amps[static_cast<std::size_t>(i)] = precalculatedAmps[static_cast<std::size_t>(i)];
    return profile;
}

const CreamSkinMeshBuilder& CreamSkinAsset::MeshBuilder() const {
    // One fallback shared by every skin without a builder.
    static const CreamCylinderMeshBuilder cylinder;
    return SkinMeshGenerator ? *SkinMeshGenerator : cylinder;
}

}  // namespace Code
