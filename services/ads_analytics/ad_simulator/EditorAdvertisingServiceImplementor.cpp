/*
 * Turns the module types listed in the settings into simulated ad modules and starts them on the
 * main thread. The constructor fills modules_ in the order of the settings and hands each module
 * the shared settings and a plain pointer to this service. Initialize only posts a task; when it
 * runs, StartOnMainThread raises the success event first and then initializes the modules in their
 * stored order.
 */
#include "services/ads_analytics/ad_simulator/EditorAdvertisingServiceImplementor.h"

#include <utility>

#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorBannerModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorInterstitialModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorRewardedVideoModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"
#include "services/ads_analytics/ad_simulator/SimulatedAds.h"

namespace Modules::Advertising {

using General::Abstraction::AdModule;

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(std::shared_ptr<AdvertisingEditorSettings> settings)
    : settings_(std::move(settings)) {
    for (AdModule module : settings_->SupportedModules()) {
        switch (module) {
            case AdModule::RewardedVideo:
                modules_.push_back(std::make_shared<AdvertisingEditorRewardedVideoModuleImplementor>(this, settings_));
                break;
            case AdModule::Banner:
                modules_.push_back(std::make_shared<AdvertisingEditorBannerModuleImplementor>(this, settings_));
                break;
            case AdModule::Interstitial:
                modules_.push_back(std::make_shared<AdvertisingEditorInterstitialModuleImplementor>(this, settings_));
                break;
            default:
                throw System::NotImplementedException(std::string("No simulated ad module for ") +
                                                      General::Abstraction::ToString(module));
        }
    }
}

bool EditorAdvertisingServiceImplementor::IsSupportedByCurrentPlatform() const { return SimulatedAds::Enabled(); }

void EditorAdvertisingServiceImplementor::Initialize() {
    // The posted task holds only a weak reference to life_, so it does not keep the service alive.
    // If the service is gone by the time the task runs, the reference has expired and `this` is
    // not touched.
    std::weak_ptr<const bool> life = life_;
    System::RunOnMainThread([this, life] {
        if (!life.expired()) StartOnMainThread();
    });
}

void EditorAdvertisingServiceImplementor::StartOnMainThread() {
    onServiceInitialized_.Raise(this, General::ServicesInitialization::InitializationStatus::Success);
    for (const std::shared_ptr<IEventAds>& module : modules_) {
        // Initialize is called on the concrete type, and a cast that does not match gives null. A
        // module type added to the constructor's switch needs its own line here too, or it is
        // created but not started.
        if (auto* banner = dynamic_cast<AdvertisingEditorBannerModuleImplementor*>(module.get())) banner->Initialize();
        if (auto* inter = dynamic_cast<AdvertisingEditorInterstitialModuleImplementor*>(module.get())) inter->Initialize();
        if (auto* video = dynamic_cast<AdvertisingEditorRewardedVideoModuleImplementor*>(module.get())) video->Initialize();
    }
}

}  // namespace Modules::Advertising
