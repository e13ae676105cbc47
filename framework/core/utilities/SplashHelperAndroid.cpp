/*
 * Fetches the packaged splash image with a web request, decodes it and works out its display size
 * from the native scaling mode. The size is state kept between calls: LoadSplash writes it and
 * SplashSize reads it, so load first.
 */
#include "framework/core/utilities/SplashHelperAndroid.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/ui/Texture2D.h"
#include "engine/web/WebRequest.h"
#include "framework/core/assetlinks/PathUtils.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"
#include "framework/core/utilities/NativeUtilities.h"
#include "framework/core/utilities/SplashHelperUtility.h"

namespace Modules::General::Utilities {

std::shared_ptr<Engine::Texture2D> SplashHelperAndroid::LoadSplash() {
    const std::string location = PathUtils::AppendWwwFilePrefix(PathUtils::AppendPathComponent(
        PathUtils::RemoveLastPathComponent(Engine::Application::StreamingAssetsPath()), SplashResourcePath));

    auto request = Engine::WebRequest::Get(location);
    request->SendWebRequest();
    while (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // A finished request may still have failed, and a successful one may carry no data; both end
    // here before decoding.
    if (request->result() != Engine::WebRequestResult::Success || request->bytes().empty()) {
        Engine::Debug::LogError("Splash: no splash image at " + location + ": " + request->error());
        return nullptr;
    }
    const auto bytes = request->bytes();
    auto texture = std::make_shared<Engine::Texture2D>();
    if (!texture->LoadImage({bytes.begin(), bytes.end()})) {
        Engine::Debug::LogError("Splash: the splash image at " + location + " cannot be decoded");
        return nullptr;
    }

    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    // The native side is asked only once there is a decoded texture to size.
    const int mode = QxAndroidJavaSingletone<HelperClasses::Utilities>::CallStatic<int>(
        GetMetaDataMethodName, {Engine::JavaValue(std::string(SplashMetaDataKey))});
    // Assigned last: if the mode is unknown the call throws first, so the earlier size stays.
    splashSize = SplashHelperUtility::CalculateSplashSize(
        {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, mode);
    return texture;
}

// Nothing is cached here, so the texture goes when its last shared_ptr does.
void SplashHelperAndroid::UnloadSplash(const std::shared_ptr<Engine::Texture2D>&) {}

}  // namespace Modules::General::Utilities

CREAMLINE_TYPE(Modules::General::Utilities::SplashHelperAndroid, "Modules.General.Utilities.SplashHelperAndroid") {
    b.Implements<Modules::General::Utilities::ISplashHelper>().Constructor<>();
}
