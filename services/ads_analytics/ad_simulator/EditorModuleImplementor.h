#pragma once

#include <memory>
#include <string>

#include "framework/core/contracts/AdModule.h"
#include "services/ads_analytics/ad_simulator/EditorAdCycle.h"

namespace Modules::Advertising {

class AdModuleSettings;
class AdvertisingEditorSettings;

// What the simulator's three module implementors share over their framework base (the banner,
// interstitial or rewarded-video module implementor): the settings, the availability flag that a
// successful response sets and a successful show clears, and the cycle of EditorAdCycle.
// Main thread only.
template <class Base>
class EditorModuleImplementor : public Base {
public:
    using typename Base::Result;
    using typename Base::Service;

    void Initialize();

    void Invoke_OnAdRespond(int delay, Result responseResultType, const std::string& errorDescription,
                            const std::string& adIdentifier) override;
    void Invoke_OnAdShow(Result responseResultType, int delay, const std::string& errorDescription,
                         const std::string& adIdentifier) override;

protected:
    EditorModuleImplementor(Service service, std::shared_ptr<const AdvertisingEditorSettings> settings,
                            General::Abstraction::AdModule module, const AdModuleSettings& moduleSettings);

    // Shows through the cycle; `show` puts the ad on the canvas.
    void ShowOnCanvas(const std::string& placementName, const EditorAdCycle::ShowOnCanvas& show);

    std::shared_ptr<const AdvertisingEditorSettings> settings_;
    bool available_ = false;

private:
    EditorAdCycle cycle_;
};

}  // namespace Modules::Advertising
