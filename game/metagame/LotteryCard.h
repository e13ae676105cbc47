#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace Engine

namespace Code {

// One card of the lottery: a 3D object with a collider that the box's camera ray picks. Its back
// is tinted active or inactive, its face shows a prize's texture or a coin amount, and its confetti
// plays when it pays. The rotations are for the template's animations. Set up by the lottery box
// on the main thread.
class Card : public Engine::Component {
public:
    bool IsOpened = false;
    Engine::Ref<Engine::MeshRenderer> BackRenderer;
    Engine::Ref<Engine::MeshRenderer> ItemRenderer;
    Engine::Ref<Engine::GameObject> CoinsIcon;
    Engine::Ref<Engine::Text> CoinsText;
    Engine::Vector3 OpenRotation;
    Engine::Vector3 ClosedRotation;
    Engine::Ref<Engine::ParticleSystem> Confetti;

    // The prize face: the icon's texture, its aspect kept and centred.
    void ShowPrize(const std::shared_ptr<Engine::Sprite>& icon);
    void ShowCoins(int amount);
};

}  // namespace Code
