/*
 * Lets a helper be constructed but not used: even asking the size throws, so callers must be ready
 * for the exception and not for a null texture or a zero size.
 */
#include "framework/core/utilities/SplashHelperDummy.h"

#include "runtime/Exceptions.h"

namespace Modules::General::Utilities {

Engine::Vector2 SplashHelperDummy::SplashSize() const { throw System::NotImplementedException(); }

std::shared_ptr<Engine::Texture2D> SplashHelperDummy::LoadSplash() { throw System::NotImplementedException(); }

void SplashHelperDummy::UnloadSplash(const std::shared_ptr<Engine::Texture2D>&) {
    throw System::NotImplementedException();
}

}  // namespace Modules::General::Utilities

CREAMLINE_TYPE(Modules::General::Utilities::SplashHelperDummy, "Modules.General.Utilities.SplashHelperDummy") {
    b.Implements<Modules::General::Utilities::ISplashHelper>().Constructor<>();
}
