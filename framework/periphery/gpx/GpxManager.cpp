/*
 * Builds the user, social and saved-games objects together, once, and hands out shared pointers to
 * them. The store target is read at construction, so changing it later affects IsGpxAvailable at
 * once but these objects only after Reset.
 */
#include "framework/periphery/gpx/GpxManager.h"

#include "framework/periphery/gpx/GpxStoreTarget.h"
#include "framework/periphery/gpx/LocalUserGpx.h"
#include "framework/periphery/gpx/LocalUserGpxDummy.h"
#include "framework/periphery/gpx/QxGPXSettings.h"
#include "framework/periphery/gpx/SavedGamesGpx.h"
#include "framework/periphery/gpx/SavedGamesGpxDummy.h"
#include "framework/periphery/gpx/SocialGpx.h"
#include "framework/periphery/gpx/SocialGpxDummy.h"

namespace Modules::Gpx {
namespace {

// A local static, so the holder exists before its first use whatever the order of static
// initialization.
std::unique_ptr<GpxManager>& Made() {
    static std::unique_ptr<GpxManager> instance;
    return instance;
}

bool IsMainStore() {
    return GpxStoreTarget::Current() == Atrium::AndroidTarget::MainStore;
}

}  // namespace

GpxManager::GpxManager() {
    if (IsMainStore()) {
        // The Gpx:: prefix is needed because the class has static methods with the same names as
        // these types.
        auto user = std::make_shared<Gpx::LocalUserGpx>();
        // Stays null when the asset is missing, and the social platform is then made without
        // settings.
        std::shared_ptr<IGpxSettings> settings;
        if (QxGPXSettings::DoesInstanceExist()) settings = QxGPXSettings::Instance();
        auto social = std::make_shared<Gpx::SocialGpx>(user, settings);
        localUserGpx = user;
        socialGpx = social;
        savedGamesGpx = std::make_shared<Gpx::SavedGamesGpx>(social);
    } else {
        localUserGpx = std::make_shared<LocalUserGpxDummy>();
        socialGpx = std::make_shared<SocialGpxDummy>();
        savedGamesGpx = std::make_shared<SavedGamesGpxDummy>();
    }
}

GpxManager& GpxManager::Instance() {
    std::unique_ptr<GpxManager>& instance = Made();
    // The constructor is private, so make_unique could not call it.
    if (!instance) instance.reset(new GpxManager());
    return *instance;
}

bool GpxManager::IsGpxAvailable() {
    // Existence is tested before Instance() is dereferenced; the manager itself is not created.
    return IsMainStore() && QxGPXSettings::DoesInstanceExist() && QxGPXSettings::Instance()->isGpxEnabled;
}

std::shared_ptr<ISocialGpx> GpxManager::SocialGpx() {
    return Instance().socialGpx;
}

std::shared_ptr<ILocalUserGpx> GpxManager::LocalUserGpx() {
    return Instance().localUserGpx;
}

std::shared_ptr<ISavedGamesGpx> GpxManager::SavedGamesGpx() {
    return Instance().savedGamesGpx;
}

void GpxManager::Reset() {
    // References from Instance() dangle after this, while shared pointers already handed out stay
    // valid.
    Made().reset();
}

}  // namespace Modules::Gpx
