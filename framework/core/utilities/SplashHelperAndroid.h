#pragma once

#include "framework/core/utilities/ISplashHelper.h"

namespace Modules::General::Utilities {

// The engine's static splash image, read from the application package; main thread.
//
// LoadSplash reads SplashResourcePath beside the streaming-assets folder (the folder above it)
// and blocks until the read is done, polling every 5 ms. The size follows the build's scaling
// mode, the native meta-data int under SplashMetaDataKey (see SplashHelperUtility). A missing
// or undecodable image answers null and leaves SplashSize as it was; an unknown scaling mode
// throws NotImplementedException.
class SplashHelperAndroid : public ISplashHelper {
public:
    static constexpr const char* GetMetaDataMethodName = "UtilitiesGetMetaDataInt";
    static constexpr const char* SplashMetaDataKey = "engine.splash.scaling";
    static constexpr const char* SplashResourcePath = "res/drawable/splash.png";

    Engine::Vector2 SplashSize() const override { return splashSize; }
    std::shared_ptr<Engine::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Engine::Texture2D>& texture) override;

private:
    Engine::Vector2 splashSize;
};

}  // namespace Modules::General::Utilities

CREAMLINE_DECLARE_TYPE(Modules::General::Utilities::SplashHelperAndroid);
