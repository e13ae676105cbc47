#include "services/ads_analytics/AdvertisingManagerSwirlwell.h"

#include "services/ads_analytics/WindowWarningInterstitial.h"

namespace Modules::Advertising {

std::shared_ptr<AdvertisingManagerSwirlwell> AdvertisingManagerSwirlwell::Create() {
    std::shared_ptr<AdvertisingManagerSwirlwell> manager(new AdvertisingManagerSwirlwell());
    manager->Init();
    return manager;
}

AdvertisingManagerSwirlwell::AdvertisingManagerSwirlwell() = default;
AdvertisingManagerSwirlwell::~AdvertisingManagerSwirlwell() = default;

void AdvertisingManagerSwirlwell::Init() { AdvertisingManager::Init(); }
void AdvertisingManagerSwirlwell::TryShowAdByModule(AdModule module, const std::string& placement,
                                                    ResultCallback callback) {
    AdvertisingManager::TryShowAdByModule(module, placement, std::move(callback));
}
void AdvertisingManagerSwirlwell::SenAnalytics(const std::string&, const std::string&, const std::string&,
                                               const std::string&, const ObjectMap&) {}
std::string AdvertisingManagerSwirlwell::ModuleWord(AdModule module) {
    if (module == AdModule::Banner) return "banner";
    if (module == AdModule::Interstitial) return "interstitial";
    return "rewarded";
}
Tarv::UI::SWIRLWELL::WindowWarningInterstitial* AdvertisingManagerSwirlwell::WarningInterstitial() const {
    return warningInterstitial.Get();
}
void AdvertisingManagerSwirlwell::Controller_OnAdHide(AdModule module, Result result, const std::string& error,
                                                      const std::string& id, const std::string& placement,
                                                      const std::string& word, const ObjectMap& data) {
    AdvertisingManager::Controller_OnAdHide(module, result, error, id, placement, word, data);
}
void AdvertisingManagerSwirlwell::Controller_OnAdStarted(AdModule module, Result result, int delay,
                                                         const std::string& error, const std::string& id,
                                                         const std::string& placement, const ObjectMap& data) {
    AdvertisingManager::Controller_OnAdStarted(module, result, delay, error, id, placement, data);
}
void AdvertisingManagerSwirlwell::Controller_OnAdShow(AdModule module, Result result, int delay,
                                                      const std::string& error, const std::string& id,
                                                      const std::string& placement) {
    AdvertisingManager::Controller_OnAdShow(module, result, delay, error, id, placement);
}
void AdvertisingManagerSwirlwell::QxApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    AdvertisingManager::QxApplicationStateRegister_OnApplicationEnteredBackground(isEntered);
}
void AdvertisingManagerSwirlwell::ActivityUpdater_OnUpdateInactivityTimer() {
    AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer();
}
void AdvertisingManagerSwirlwell::OnAvailabilityCheck(AdModule, std::string, bool) {}

}  // namespace Modules::Advertising

CREAMLINE_TYPE(Modules::Advertising::AdvertisingManagerSwirlwell, "Modules.Advertising.AdvertisingManagerSwirlwell") {
    b.Base<Modules::Advertising::AdvertisingManager>().Constructor<>(
        [] { return Modules::Advertising::AdvertisingManagerSwirlwell::Create(); });
}
