#pragma once

#include <memory>

#include "framework/core/utilities/ISplashHelper.h"

namespace Modules::General::Utilities {

// The splash front the loader screen makes; main thread. Forwards to a SplashHelperAndroid made
// on first use.
class SplashHelper : public ISplashHelper {
public:
    Engine::Vector2 SplashSize() const override;
    std::shared_ptr<Engine::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Engine::Texture2D>& texture) override;

private:
    ISplashHelper& Implementor() const;

    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor;
};

}  // namespace Modules::General::Utilities

CREAMLINE_DECLARE_TYPE(Modules::General::Utilities::SplashHelper);
