#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "runtime/Delegate.h"

namespace Modules::Advertising {

class AdModuleSettings;
class AdvertisingEditorCanvas;
class EventAdsImplementor;

// The loading, ready and showing cycle that the simulator's three module implementors share: a
// response firstLoadDelay seconds after Start (scheduler, scaled time), a show through the
// simulator's canvas followed by the started event, and on the canvas's hide of its own module
// the hide event ("watched" on Success, else "canceled") and a new response reloadDelay seconds
// later. The implementor owns it and outlives it. Main thread only.
class EditorAdCycle {
public:
    using Result = General::Abstraction::AdActionResultType;
    using ShowOnCanvas = std::function<void(AdvertisingEditorCanvas&, std::function<void(Result, int, std::string, std::string)>)>;

    EditorAdCycle(EventAdsImplementor& owner, General::Abstraction::AdModule module, const AdModuleSettings& settings);
    ~EditorAdCycle();
    EditorAdCycle(const EditorAdCycle&) = delete;
    EditorAdCycle& operator=(const EditorAdCycle&) = delete;

    void Start();
    // Shows on the canvas (made when needed); without its template the show answers Error.
    void Show(const std::string& placement, const ShowOnCanvas& show);

private:
    void ScheduleResponse(int delay);
    void OnEditorAdHide(General::Abstraction::AdModule module, Result result);

    EventAdsImplementor& owner_;
    General::Abstraction::AdModule module_;
    const AdModuleSettings& settings_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    System::Delegate<void(General::Abstraction::AdModule, Result)> onHide_;
};

}  // namespace Modules::Advertising
