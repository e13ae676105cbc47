#pragma once

#include <string>

#include "kits/mediation/AdInfo.h"
#include "runtime/Delegate.h"

namespace Modules::Advertising {

// Adds (on) or removes (off) the handlers of a full-screen mediation module, its OnLoaded,
// OnLoadFailed, OnDisplayed, OnDisplayFailed, OnClicked, OnHidden and OnRevenuePaid, to the kit's
// events of its ad format. Called by the module's constructor and destructor on the main thread.
template <class Module>
void BindFullscreenAdEvents(Kits::Mediation::AdEvents& events, Module* module, bool on) {
    using Kits::Mediation::AdInfo;
    using Kits::Mediation::ErrorInfo;
    using InfoHandler = System::Delegate<void(std::string, AdInfo)>;
    auto apply = [on](auto& event, auto handler) { on ? event.Add(handler) : (void)event.Remove(handler); };
    apply(events.OnAdLoaded, InfoHandler::template Bind<&Module::OnLoaded>(module));
    apply(events.OnAdLoadFailed,
          System::Delegate<void(std::string, ErrorInfo)>::template Bind<&Module::OnLoadFailed>(module));
    apply(events.OnAdDisplayed, InfoHandler::template Bind<&Module::OnDisplayed>(module));
    apply(events.OnAdDisplayFailed,
          System::Delegate<void(std::string, ErrorInfo, AdInfo)>::template Bind<&Module::OnDisplayFailed>(module));
    apply(events.OnAdClicked, InfoHandler::template Bind<&Module::OnClicked>(module));
    apply(events.OnAdHidden, InfoHandler::template Bind<&Module::OnHidden>(module));
    apply(events.OnAdRevenuePaid, InfoHandler::template Bind<&Module::OnRevenuePaid>(module));
}

}  // namespace Modules::Advertising
