#include "app/AdReport.h"

#include <memory>
#include <ostream>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "runtime/Type.h"
#include "services/ads_analytics/BaseAdvertisingManager.h"

namespace App {

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

struct Request {
    AdModule module;
    const char* placement;
};

// A level's road: the interstitial before the result box, the result boxes' videos, the
// interstitial after the box.
const Request kLevelRequests[] = {
    {AdModule::Interstitial, "BeforeResult"},  {AdModule::RewardedVideo, "fail_continue"},
    {AdModule::RewardedVideo, "complete_bucks"}, {AdModule::RewardedVideo, "complete_stars"},
    {AdModule::RewardedVideo, "lottery"},        {AdModule::Interstitial, "AfterResult"},
};

}  // namespace

void AdReport::NoteFrame() {
    if (started_) return;
    auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) return;
    started_ = true;
    std::string services;
    std::size_t count = 0;
    if (auto* base = dynamic_cast<Modules::Advertising::BaseAdvertisingManager*>(manager.get())) {
        for (const auto& service : base->AvailableAdvertisingServices()) {
            services += (count++ == 0 ? "" : ", ") + service->ServiceName();
        }
    }
    out_ << fmt::format("creamline: start-up: ads: advertising manager {} started in the queue; {} ad service(s) available{}{}\n",
                        System::Type::ForTypeInfo(typeid(*manager)).FullName(), count, count > 0 ? ": " : "",
                        services);
    PlayLevelRequests();
}

void AdReport::PlayLevelRequests() {
    auto manager = Modules::General::Services::AdvertisingManager();
    for (const Request& request : kLevelRequests) {
        // An answer may come later, when an ad closes: the tally outlives the report if need be.
        auto answers = std::make_shared<std::vector<std::string>>();
        std::weak_ptr<Tally> tally = tally_;
        const std::string module = ToString(request.module);
        manager->TryShowAdByModule(request.module, request.placement,
                                   System::Action<AdActionResultType>([answers, tally, module](AdActionResultType r) {
                                       answers->push_back(ToString(r));
                                       if (auto counts = tally.lock()) ++(*counts)[{module, ToString(r)}];
                                   }));
        std::string answered;
        for (const std::string& r : *answers) answered += (answered.empty() ? "" : ", ") + r;
        out_ << fmt::format("creamline: start-up: ads: level request {} \"{}\": {}\n", module, request.placement,
                            answered.empty() ? "no answer yet" : answered);
    }
}

void AdReport::PrintSummary() {
    if (!started_) {
        out_ << "creamline: ads: no advertising manager was started\n";
        return;
    }
    std::string counts;
    for (const auto& [key, count] : *tally_)
        counts += fmt::format("{}{} {} {}", counts.empty() ? "" : ", ", key.first, key.second, count);
    out_ << "creamline: ad requests by module and answer: " << (counts.empty() ? "none" : counts) << "\n";
}

}  // namespace App
