#pragma once

#include "framework/core/utilities/ISplashHelper.h"

namespace Modules::General::Utilities {

// A splash helper for a platform without one: every operation throws NotImplementedException.
class SplashHelperDummy : public ISplashHelper {
public:
    Engine::Vector2 SplashSize() const override;
    std::shared_ptr<Engine::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Engine::Texture2D>& texture) override;
};

}  // namespace Modules::General::Utilities

CREAMLINE_DECLARE_TYPE(Modules::General::Utilities::SplashHelperDummy);
