/*
 * Polls once per update for a rewarded video while a request waits. ShowVideo stores the request
 * and activates the object; OnUpdate then either hands the request to the advertising manager or,
 * past the time limit, goes through CancelRequest. The result callback sits in a shared Pending,
 * and whoever answers moves it out first, so it runs at most once.
 */
#include "services/ads_analytics/RequestVideoShowController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "runtime/Clock.h"

namespace {

using Modules::General::Abstraction::AdModule;

Engine::Ref<RequestVideoShowController>& TheInstance() {
    static Engine::Ref<RequestVideoShowController> instance;
    return instance;
}

}  // namespace

RequestVideoShowController* RequestVideoShowController::Instance() {
    Engine::Ref<RequestVideoShowController>& instance = TheInstance();
    if (!instance) {
        Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
        instance = Engine::Ref<RequestVideoShowController>(object->AddComponent<RequestVideoShowController>());
        // Inactive until ShowVideo has set startTime, so the time limit is not measured from a
        // start that was never made.
        object->SetActive(false);
    }
    return instance.Get();
}

void RequestVideoShowController::ShowVideo(System::Action<> startShowing, System::Action<> cancelRewardVideo,
                                           System::Action<Result> callback, std::string placement) {
    // A video already asked for keeps its own forwarder; a request still waiting is replaced.
    currentCallBack = std::make_shared<Pending>(Pending{std::move(callback)});
    // The callbacks of a request still waiting are overwritten without being called, and the
    // waiting period begins anew.
    startShowingCallback = std::move(startShowing);
    cancelRewardVideoCallback = std::move(cancelRewardVideo);
    adShowingPlacement = std::move(placement);
    startTime = System::Clock::Monotonic();
    gameObject()->SetActive(true);
}

bool RequestVideoShowController::HasPendingResult() const { return currentCallBack && currentCallBack->callback; }

void RequestVideoShowController::OnUpdate() {
    Component::OnUpdate();
    auto manager = Modules::General::Services::AdvertisingManager();
    if (HasPendingResult() && manager &&
        manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, adShowingPlacement)) {
        if (System::Action<> start = std::exchange(startShowingCallback, {})) start();
        std::shared_ptr<Pending> request = currentCallBack;
        // Stops the polling before the show, so the waiting limit no longer applies once a video
        // was found.
        gameObject()->SetActive(false);
        // The forwarder holds its own share of the Pending. CancelRequest empties the callback
        // inside it, which silences a late result, while a new ShowVideo only replaces
        // currentCallBack and leaves this one intact.
        manager->TryShowAdByModule(AdModule::RewardedVideo, adShowingPlacement,
                                   System::Action<Result>([request](Result result) {
                                       if (auto callback = std::exchange(request->callback, {})) callback(result);
                                   }));
        return;
    }
    // Availability was tested first, so a video found in a late update is still shown. With a
    // start at 10.0 s, an update at 12.0 s still waits and one at 12.1 s gives up.
    if ((System::Clock::Monotonic() - startTime).TotalSeconds() <= WAITING_PERIOD) return;
    // Taken before CancelRequest, which would clear it, and called last, so that a new request
    // made inside the callback is not wiped.
    System::Action<Result> taken = currentCallBack ? std::exchange(currentCallBack->callback, {}) : System::Action<Result>{};
    CancelRequest();
    if (taken) taken(Result::NoInternet);
}

void RequestVideoShowController::CancelRequest() {
    System::Action<> cancel = std::exchange(cancelRewardVideoCallback, {});
    gameObject()->SetActive(false);
    if (cancel) cancel();
    if (currentCallBack) currentCallBack->callback = {};
    currentCallBack.reset();
    startShowingCallback = {};
}
