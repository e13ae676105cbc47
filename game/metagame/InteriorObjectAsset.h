#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/shell/ContentAsset.h"
#include "runtime/Delegate.h"

namespace Engine {
class ParticleSystem;
class Template;
}  // namespace Engine

namespace Code {

// The content template of a sweet-shop interior object. The interior groups these items by their
// catalogue subcategory into its placeholders; the shop prices them by their price override when
// it is set. Its effect is hidden when the object is made and released on creation, so it plays on
// when the object goes; the squash animation is the first InteriorUpgradeAnimation under the
// object. Main thread only.
class InteriorObjectAsset : public ContentAsset {
public:
    InteriorObjectAsset() = default;
    InteriorObjectAsset(const InteriorObjectAsset& other) = default;

    AssetType GetAssetType() const override;

    Engine::Ref<Engine::ParticleSystem> FX;
    // Shown by the upgrade box instead of the object itself when set.
    std::shared_ptr<const Engine::Template> PreviewModel;

    // Releases the effect, then plays the growing animation (onFinish at once without one).
    void PlayCreating(System::Action<> onFinish);
    // Plays the shrinking animation from the current scale (onFinish at once without one).
    void PlayDestroying(System::Action<> onFinish);
    // Moves `fx` under a new top-level "FX" object in its world place and plays it there; the
    // holder goes after 2 s of scaled time.
    static void MakeFX(Engine::ParticleSystem* fx);

    static constexpr float kFxLifetime = 2.0f;

protected:
    void OnCreate() override;
};

}  // namespace Code
