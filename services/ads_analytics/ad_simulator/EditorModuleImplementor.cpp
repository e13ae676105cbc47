/*
 * Puts the simulator's behaviour on top of the framework's ad module bases. Requests to start or
 * show an ad go down to cycle_, while the results of a response or a show come through the two
 * overrides, which update available_ and then pass the result on to the base.
 */
#include "services/ads_analytics/ad_simulator/EditorModuleImplementor.h"

#include <utility>

#include "services/ads_analytics/BannerModuleImplementor.h"
#include "services/ads_analytics/InterstitialModuleImplementor.h"
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"

namespace Modules::Advertising {

// cycle_ receives a reference to this object during construction. It is declared after settings_
// and available_, so both already have their values when the cycle is built; keep that order in
// the class.
template <class Base>
EditorModuleImplementor<Base>::EditorModuleImplementor(Service service,
                                                       std::shared_ptr<const AdvertisingEditorSettings> settings,
                                                       General::Abstraction::AdModule module,
                                                       const AdModuleSettings& moduleSettings)
    : Base(service), settings_(std::move(settings)), cycle_(*this, module, moduleSettings) {}

template <class Base>
void EditorModuleImplementor<Base>::Initialize() {
    cycle_.Start();
}

template <class Base>
void EditorModuleImplementor<Base>::ShowOnCanvas(const std::string& placementName,
                                                 const EditorAdCycle::ShowOnCanvas& show) {
    cycle_.Show(placementName, show);
}

template <class Base>
void EditorModuleImplementor<Base>::Invoke_OnAdRespond(int delay, Result responseResultType,
                                                       const std::string& errorDescription,
                                                       const std::string& adIdentifier) {
    // Set before the base call, so whatever the base triggers sees the new value. A failed
    // response also clears an earlier success.
    available_ = responseResultType == Result::Success;
    Base::Invoke_OnAdRespond(delay, responseResultType, errorDescription, adIdentifier);
}

template <class Base>
void EditorModuleImplementor<Base>::Invoke_OnAdShow(Result responseResultType, int delay,
                                                    const std::string& errorDescription,
                                                    const std::string& adIdentifier) {
    // A failed show leaves the flag alone: after a successful response it stays true through a
    // failed show and turns false at the next successful one.
    if (responseResultType == Result::Success) available_ = false;
    Base::Invoke_OnAdShow(responseResultType, delay, errorDescription, adIdentifier);
}

// The member definitions are in this source file, so each base needs an explicit instantiation
// here for its users to link.
template class EditorModuleImplementor<BannerModuleImplementor>;
template class EditorModuleImplementor<InterstitialModuleImplementor>;
template class EditorModuleImplementor<RewardedVideoModuleImplementor>;

}  // namespace Modules::Advertising
