#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/gameplay/LevelAsset.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Code {

// A character of the sweet-shop scene (the client or the barman): animator triggers for its
// reactions, the look objects it switches between, and the delivery boxes the barman hands over.
// The animator is the first one under the character, found on first use. Played by the metagame
// controller. Main thread only.
class PersCharacter : public Engine::Component {
public:
    enum class Model : std::int32_t { None = 0, Boy = 1, Girl = 2, Barman = 3, Boy2 = 4, Girl2 = 5 };

    static constexpr const char* BARMAN_DELIVERING_ANIMATION_TRIGGER = "Delivery";
    static constexpr const char* APPLAUSE_ANIMATION_TRIGGER = "Applause";
    static constexpr const char* UPGRADE_ANIMATION_TRIGGER = "Upgrade1";
    static constexpr const char* CRY_ANIMATION_TRIGGER = "Cry";
    static constexpr const char* kApplauseSound = "Applause";
    static constexpr const char* kMainColor = "_MainColor";

    PersCharacter() = default;
    PersCharacter(const PersCharacter& other) = default;

    // None keeps the scene's look.
    Model modelOnStart = Model::None;
    Engine::Ref<Engine::GameObject> modelBoy;
    Engine::Ref<Engine::GameObject> modelBoy2;
    Engine::Ref<Engine::GameObject> modelGirl;
    Engine::Ref<Engine::GameObject> modelGirl2;
    Engine::Ref<Engine::GameObject> modelBarman;
    Engine::Ref<Engine::GameObject> modelBox;
    Engine::Ref<Engine::GameObject> modelBoxCommon;
    Engine::Ref<Engine::GameObject> modelBoxPlastic;
    Engine::Ref<Engine::GameObject> modelBoxMetall;
    Engine::Ref<Engine::GameObject> modelBoxFastfood;

    void StartApplause(bool withSound);
    // "Delivery" on the character and on the box holder; shows the box of `type` alone (none for
    // None and SoapBox); a common box takes the two colours on its first renderer's materials.
    void StartDelivering(LevelAsset::DeliveredObjectType type, Engine::Color color1, Engine::Color color2);
    void StartCry(bool withSound);
    void StartUpgrade(bool withSound);
    // Sets the trigger; plays `soundName` when asked and not empty.
    void StartAnimation(const std::string& animationTrigger, bool withSound, const std::string& soundName);

    // Shows exactly the look of `model` (every look hidden for None).
    void SwitchModel(Model model);
    // The first shown look of Boy, Boy2, Girl, Girl2; Barman when none of them is shown.
    Model GetCurrentModel() const;
    // Boy, Boy2, Girl, Girl2, Barman, then Boy again.
    void SwitchModelUsingAll();

    Engine::Animator* GetAnimator();

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::Animator> animator;
};

}  // namespace Code
