#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IEventAds.h"

namespace Modules::Advertising {

class AdvertisingEditorSettings;

// The development ad simulator, made by the start-up over its settings asset as the second ad
// service of the advertising settings. It serves simulated banners, interstitials and rewarded
// videos on its own canvas, one module implementor per supported module of its settings. It is
// supported only where simulated ads are switched on (SimulatedAds), so the advertising manager
// drops it elsewhere. Initialize may run on a pool thread; it only posts the start to the main
// thread, which reports Success and starts the modules.
class EditorAdvertisingServiceImplementor : public General::Abstraction::IAdvertisingService {
public:
    // Throws NotImplementedException for a supported module it has no implementor for.
    explicit EditorAdvertisingServiceImplementor(std::shared_ptr<AdvertisingEditorSettings> settings);

    bool IsSupportedByCurrentPlatform() const override;
    std::string ServiceName() const override { return "editor"; }
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return modules_; }
    System::Event<General::ServicesInitialization::IInitializable*, General::ServicesInitialization::InitializationStatus>&
    OnServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool IsAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;

    const std::shared_ptr<AdvertisingEditorSettings>& Settings() const { return settings_; }

private:
    void StartOnMainThread();

    std::shared_ptr<AdvertisingEditorSettings> settings_;
    std::vector<std::shared_ptr<IEventAds>> modules_;
    System::Event<General::ServicesInitialization::IInitializable*, General::ServicesInitialization::InitializationStatus>
        onServiceInitialized_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace Modules::Advertising
