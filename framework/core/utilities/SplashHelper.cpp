/*
 * Passes each splash call on to one implementor, kept for the helper's lifetime, so the size
 * answered is the one its last successful load computed. Call LoadSplash before relying on
 * SplashSize.
 */
#include "framework/core/utilities/SplashHelper.h"

#include "framework/core/utilities/SplashHelperAndroid.h"

namespace Modules::General::Utilities {

ISplashHelper& SplashHelper::Implementor() const {
    // SplashSize is const and may be the first call, hence the mutable pointer.
    if (!splashHelperImplementor) splashHelperImplementor = std::make_unique<SplashHelperAndroid>();
    return *splashHelperImplementor;
}

Engine::Vector2 SplashHelper::SplashSize() const { return Implementor().SplashSize(); }

std::shared_ptr<Engine::Texture2D> SplashHelper::LoadSplash() { return Implementor().LoadSplash(); }

void SplashHelper::UnloadSplash(const std::shared_ptr<Engine::Texture2D>& texture) { Implementor().UnloadSplash(texture); }

}  // namespace Modules::General::Utilities

CREAMLINE_TYPE(Modules::General::Utilities::SplashHelper, "Modules.General.Utilities.SplashHelper") {
    b.Implements<Modules::General::Utilities::ISplashHelper>().Constructor<>();
}
