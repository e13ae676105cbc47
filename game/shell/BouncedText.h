#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Text;
}

namespace Code {

// Labels whose y scale bounces along a curve on scaled frame time; SetWithBounce sets their text
// and starts the bounce again. Main thread only.
class BouncedText : public Engine::Component {
public:
    BouncedText() = default;
    BouncedText(const BouncedText& other) = default;

    std::vector<Engine::Ref<Engine::Text>> labels;
    Engine::AnimationCurve animationCurve;

    void SetWithBounce(const std::string& text);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Vector3 defScale = Engine::Vector3::one;
    float boucingTimer = 0.0f;
};

}  // namespace Code
