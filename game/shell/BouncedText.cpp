/*
 * Plays the curve on the object's y scale, multiplied by the scale read at creation; x and z are
 * rewritten each frame too.
 */
#include "game/shell/BouncedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Code {

void BouncedText::OnCreate() {
    Component::OnCreate();
    defScale = transform()->localScale();
}

void BouncedText::OnUpdate() {
    transform()->SetLocalScale({defScale.x, animationCurve.Evaluate(boucingTimer) * defScale.y, defScale.z});
    // Advanced after the scale is set, so a restart shows the curve from 0.
    boucingTimer += Engine::Time::deltaTime();
}

void BouncedText::SetWithBounce(const std::string& text) {
    gameObject()->SetActive(true);
    for (const auto& label : labels) {
        if (Engine::Text* l = label.Get()) l->SetText(text);
    }
    boucingTimer = 0.0f;
}

}  // namespace Code
