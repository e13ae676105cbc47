#pragma once

#include <memory>

#include "framework/periphery/gpx/ILocalUserGpx.h"
#include "framework/periphery/gpx/ISavedGamesGpx.h"
#include "framework/periphery/gpx/ISocialGpx.h"

namespace Modules::Gpx {

// The one entry point to the games platform. The instance is made on first use and kept: on the
// main store's build (GpxStoreTarget) the local user, the social platform over it and the
// settings asset "QxGPXSettings" (none when missing), and the saved games over that platform;
// on any other store the dummies. The settings' enabled switch does not change that choice; it
// only decides IsGpxAvailable. Main thread only.
class GpxManager {
public:
    static GpxManager& Instance();
    // The main store's build, with the settings asset present and enabled.
    static bool IsGpxAvailable();
    static std::shared_ptr<ISocialGpx> SocialGpx();
    static std::shared_ptr<ILocalUserGpx> LocalUserGpx();
    static std::shared_ptr<ISavedGamesGpx> SavedGamesGpx();
    // Forgets the instance (tests); the next use makes it again.
    static void Reset();

    std::shared_ptr<ISocialGpx> socialGpx;
    std::shared_ptr<ILocalUserGpx> localUserGpx;
    std::shared_ptr<ISavedGamesGpx> savedGamesGpx;

private:
    GpxManager();
};

}  // namespace Modules::Gpx
