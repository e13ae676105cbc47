/*
 * Sets up and dismantles the surroundings of an advertising manager under test. SetUp builds on
 * the engine fixture: it resets the services and the resource store, registers the tuned AdsData
 * asset, puts the phone online and subscribes a recorder to the availability event. Settings hands
 * the fixture's shared network, facts and AB data to a manager, so a test can go on scripting them
 * after the start. TearDown undoes the work in reverse order.
 */
#include "tests/support/AdManagerFixture.h"

#include <fmt/format.h>

#include "engine/java/Phone.h"
#include "engine/resources/Resources.h"
#include "framework/core/locator/Services.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "framework/core/scheduler/Scheduler.h"
#include "services/ads_analytics/CommonEvents.h"

namespace Testing {

void AdManagerFixture::SetUp() {
    EngineFixture::SetUp();
    Modules::General::Services::Reset();
    Engine::Resources::Reset();
    asset->minLevelForInterstitialShowing = 0;
    asset->minLevelForBannerShowing = 0;
    asset->delayBetweenInterstitials = 30;
    Engine::Resources::Add(AdsData::kResourcePath, asset);
    Modules::General::Scheduler::Instance();
    SetOnline(true);
    // Kept in a member because TearDown hands the same action to Remove. The lambda captures this,
    // so it must be unsubscribed before the fixture dies.
    availabilityHandler_ = System::Action<AdModule, std::string, bool>(
        [this](AdModule module, std::string placement, bool available) {
            availabilityReports.push_back(fmt::format("{} {} {}", ToString(module), placement, available));
        });
    Modules::Analytics::CommonEvents::AvailabilityCheck.Add(availabilityHandler_);
}

void AdManagerFixture::TearDown() {
    Modules::Analytics::CommonEvents::AvailabilityCheck.Remove(availabilityHandler_);
    Engine::Resources::Reset();
    Modules::General::Services::Reset();
    EngineFixture::TearDown();
}

std::shared_ptr<Modules::Advertising::AdvertisingManagerSettings> AdManagerFixture::Settings() const {
    auto settings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    settings->AdServices({network});
    settings->AdvertisingInfo(facts);
    settings->AbTestData({abData});
    return settings;
}

void AdManagerFixture::SetOnline(bool online) {
    Engine::Phone::SetNetwork(online ? Engine::PhoneNetwork::WiFi : Engine::PhoneNetwork::None);
    Engine::Phone::Flush();
    Modules::Networking::ReachabilityHandler::Instance();
    Engine::Phone::Flush();
}

// The action holds the vector by reference, so answers must outlive it.
System::Action<AdManagerFixture::Result> AdManagerFixture::Record(Answers& answers) {
    return System::Action<Result>([&answers](Result r) { answers.push_back(r); });
}

}  // namespace Testing
