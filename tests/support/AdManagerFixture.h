#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/AdvertisingManagerSettings.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/AdsData.h"
#include "services/ads_analytics/AdvertisingAbTestData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/FakeAdvertisingNecessaryInfo.h"

namespace Testing {

// The world of an advertising manager under test: a scheduler, the phone online, the game's AB
// record over an AdsData asset the test tunes (interstitials from level 1, banners from level 1,
// a delay of 30 s between interstitials), a fake facts provider at level 5 and one fake ad
// network ("net") with every module. The availability reports of the framework's common events
// are recorded as "Module placement true|false".
class AdManagerFixture : public EngineFixture {
public:
    using AdModule = Modules::General::Abstraction::AdModule;
    using Result = Modules::General::Abstraction::AdActionResultType;
    using Answers = std::vector<Result>;

protected:
    void SetUp() override;
    void TearDown() override;

    // The settings record over the fixture's network, facts and AB data.
    std::shared_ptr<Modules::Advertising::AdvertisingManagerSettings> Settings() const;
    // Calls Initialize with the settings' members, then delivers the batch's report (a frame).
    template <class Manager>
    void Start(Manager& manager) {
        auto settings = Settings();
        manager.Initialize(settings->AdServices(), settings->AdvertisingInfo(), settings->AbTestData(), {}, {});
        StepFrames(1);
    }

    void SetOnline(bool online);
    System::Action<Result> Record(Answers& answers);

    std::shared_ptr<::AdsData> asset = std::make_shared<::AdsData>();
    std::shared_ptr<::AdvertisingAbTestData> abData = std::make_shared<::AdvertisingAbTestData>();
    std::shared_ptr<FakeAdvertisingNecessaryInfo> facts = std::make_shared<FakeAdvertisingNecessaryInfo>();
    std::shared_ptr<FakeAdNetworkService> network = std::make_shared<FakeAdNetworkService>("net");
    std::vector<std::string> availabilityReports;

private:
    System::Action<AdModule, std::string, bool> availabilityHandler_;
};

}  // namespace Testing
