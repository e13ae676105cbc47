#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "runtime/Delegate.h"
#include "runtime/TimeSpan.h"

// Waits up to WAITING_PERIOD seconds (monotonic) for a rewarded video to become available, then
// asks the advertising manager for it; when none came in time the request is cancelled and
// answered NoInternet. Each result goes to the request that asked for it, and to none once that
// request was cancelled. A scene object made on demand by Instance (not kept across scene loads);
// it works only while active, that is while a request waits. Main thread only.
class RequestVideoShowController : public Engine::Component {
public:
    using Result = Modules::General::Abstraction::AdActionResultType;

    static constexpr float WAITING_PERIOD = 2.0f;
    static constexpr const char* ObjectName = "RequestVideoShowController";

    // The live controller, or a new inactive one.
    static RequestVideoShowController* Instance();

    void ShowVideo(System::Action<> startShowingCallback, System::Action<> cancelRewardVideoCallback,
                   System::Action<Result> currentCallBack, std::string adShowingPlacement);
    void CancelRequest();

    // A request waits or its video's result is still owed.
    bool HasPendingResult() const;

protected:
    void OnUpdate() override;

private:
    struct Pending {
        System::Action<Result> callback;
    };

    std::shared_ptr<Pending> currentCallBack;
    System::Action<> startShowingCallback;
    System::Action<> cancelRewardVideoCallback;
    std::string adShowingPlacement;
    System::TimeSpan startTime;
};
