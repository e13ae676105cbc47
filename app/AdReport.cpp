/*
 * Hooks two handlers onto the advertising manager's show and hide events and turns what they
 * receive into lines and a tally. NoteFrame polls until the manager exists, then reports and
 * subscribes once; the destructor takes both handlers off again. The summary reads the tally,
 * which hidden ads alone fill.
 */
#include "app/AdReport.h"

#include <ostream>
#include <typeinfo>

#include <fmt/format.h>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/locator/Services.h"
#include "runtime/Type.h"
#include "services/ads_analytics/BaseAdvertisingManager.h"

namespace App {

namespace {
using Handler = Modules::General::Abstraction::IAdvertisingManager::AdEvent::Handler;
}  // namespace

AdReport::~AdReport() {
    // The handlers are bound to this object, so they must come off a manager that outlives it. The
    // lock fails when the manager is gone or was never found, and then nothing is left to unhook.
    if (auto manager = manager_.lock()) {
        manager->OnAdShow().Remove(Handler::Bind<&AdReport::OnShow>(this));
        manager->OnAdHide().Remove(Handler::Bind<&AdReport::OnHide>(this));
    }
}

void AdReport::NoteFrame(int frame) {
    frame_ = frame;
    if (started_) return;
    auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) return;
    started_ = true;
    std::string services;
    std::size_t count = 0;
    // The service list belongs to this base class; a manager of another kind is reported with 0
    // services.
    if (auto* base = dynamic_cast<Modules::Advertising::BaseAdvertisingManager*>(manager.get())) {
        for (const auto& service : base->AvailableAdvertisingServices()) {
            services += (count++ == 0 ? "" : ", ") + service->ServiceName();
        }
    }
    out_ << fmt::format("creamline: start-up: ads: advertising manager {} started in the queue; {} ad service(s) available{}{}\n",
                        System::Type::ForTypeInfo(typeid(*manager)).FullName(), count, count > 0 ? ": " : "",
                        services);
    manager->OnAdShow().Add(Handler::Bind<&AdReport::OnShow>(this));
    manager->OnAdHide().Add(Handler::Bind<&AdReport::OnHide>(this));
    manager_ = manager;
}

void AdReport::OnShow(AdModule module, AdActionResultType) {
    // NoteFrame runs after a frame, so an event belongs to the next one: after NoteFrame(7), an ad
    // shown is printed under frame 8.
    out_ << fmt::format("creamline: ads: frame {}: {} shown\n", frame_ + 1, ToString(module));
}

void AdReport::OnHide(AdModule module, AdActionResultType result) {
    ++tally_[{ToString(module), ToString(result)}];
    out_ << fmt::format("creamline: ads: frame {}: {} hidden: {}\n", frame_ + 1, ToString(module), ToString(result));
}

void AdReport::PrintSummary() {
    if (!started_) {
        out_ << "creamline: ads: no advertising manager was started\n";
        return;
    }
    std::string counts;
    for (const auto& [key, count] : tally_)
        counts += fmt::format("{}{} {} {}", counts.empty() ? "" : ", ", key.first, key.second, count);
    out_ << "creamline: ads shown by module and answer: " << (counts.empty() ? "none" : counts) << "\n";
}

}  // namespace App
