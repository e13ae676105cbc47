#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/Delegate.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Code {

struct ContentItemIconRef;

// The next-shape bar: the stars held towards the next shape of the catalogue and its purchase as
// soon as they suffice. While enabled it listens to the star count and refreshes at once; a gain
// refreshes it, a spend does not. UpdateContent buys the next shape when the stars reach its
// price (fill full, "price/price", then a yoyo scale; when that ends it checks again, so enough
// stars buy several shapes one after another), else shows the shape's icon, the fill
// stars / price (in floating point, at most full) and "stars/price". With no shape left the bar
// hides. A price below 1 is logged and counts as 1. It holds one icon resource at a time and
// unloads it when it loads another or is destroyed. Main thread only.
class ShapeProgressController : public Engine::Component {
public:
    enum class ShapeProgressState : std::int32_t { None = 0, ReceivingShape = 1 };

    ShapeProgressController() = default;
    ShapeProgressController(const ShapeProgressController& other);

    Engine::Ref<Engine::Image> shapeImage;
    Engine::Ref<Engine::Image> progressImage;
    Engine::Ref<Engine::Image> shapeFadedImage;
    Engine::Ref<Engine::Image> maskImage;
    Engine::Ref<Engine::Text> text;
    float completeValue = 1.0f;
    Engine::AnimationCurve receiveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float receiveScale = 1.2f;
    float receiveDuration = 0.5f;

    // True when it bought a shape or showed the progress.
    bool UpdateContent();
    ShapeProgressState CurrentState() const { return currentState; }

    void OnStarsChanged(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartReceive();
    void ReleaseIcon();

    ShapeProgressState currentState = ShapeProgressState::None;
    std::shared_ptr<ContentItemIconRef> currentItemIconRef;
};

}  // namespace Code
