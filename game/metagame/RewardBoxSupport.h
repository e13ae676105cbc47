#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"

namespace Engine {
class Object;
class ParticleSystem;
}  // namespace Engine

namespace Code {

class ContentManager;
class Inventory;
class UIManager;

// What the reward boxes share: the environment's inventory, catalogue and UI (none without an
// environment), a sound by key, the light haptic pulse (only while vibration is on), the
// effects switch, and the faded overlay in the standard colour that a box closes through. Main
// thread only.
namespace RewardBoxSupport {

inline const Engine::Color kOverlayColor{0.1607f, 0.5921f, 0.9568f, 1.0f};

Inventory* TheInventory();
const ContentManager* TheContent();
UIManager* TheUI();
void PlaySound(const std::string& soundId);
void LightPulse();
bool EffectsOn();
// Clears and plays the effect when effects are on.
void PlayEffect(Engine::ParticleSystem* effect);
// Fades the overlay in the standard colour (or `color`) for `owner`; when reached, closes that
// request and runs `onReached`. Without a UI `onReached` runs at once.
void ThroughOverlay(Engine::Object* owner, std::function<void()> onReached, const Engine::Color& color = kOverlayColor);
// The same, but `onReached` runs before the request is closed.
void UnderOverlay(Engine::Object* owner, std::function<void()> onReached);

// The combo score of the level just played, as the result boxes show it: 0, since the gameplay
// controller keeps no combo score yet.
int CurrentComboScore();

}  // namespace RewardBoxSupport

}  // namespace Code
