#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class Transform;
}

namespace Code {

// The loading indicator of an ad button: while on, its image turns a full turn every
// rotationDuration seconds and the objects to disable are hidden; while off, the turn pauses,
// the image hides and those objects show. The turn is one tween made on first use and kept.
// Main thread only.
class AdsButtonLoader : public Engine::Component {
public:
    AdsButtonLoader() = default;
    AdsButtonLoader(const AdsButtonLoader& other);

    Engine::Ref<Engine::Image> loaderImage;
    std::vector<Engine::Ref<Engine::Transform>> objectsToDisable;
    float rotationDuration = 0.7f;

    bool IsEnabled() const { return isEnabled_; }
    Engine::Tween::Tween RotationTween();
    void SetLoaderState(bool isEnabled);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Tween::Tween rotationTween;
    bool isEnabled_ = false;
};

}  // namespace Code
