/*
 * Offers the next shape for a rewarded video in a bubble placed over a point of the scene. OnStart
 * finds the screen, starts the delay and connects the widget; OnUpdate then polls a chain of
 * conditions and calls Show once they hold. Show loads the icon and gives the widget a callback
 * that leads to Reward, which hands out the shape. The level saved under PREFS_KEY links the two
 * ends: Reward writes it and OnUpdate reads it to avoid a second offer on the same level.
 */
#include "game/metagame/MetagamePersBubble.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ScenePivot.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Inventory.h"
#include "game/shell/WatchVideoBubble.h"
#include "runtime/Exceptions.h"

namespace Code {

using Modules::General::Abstraction::AdModule;

// The copy finds its own screen and loads its own icon.
MetagamePersBubble::MetagamePersBubble(const MetagamePersBubble& other)
    : Component(other), persBubbleAdButton(other.persBubbleAdButton) {}

void MetagamePersBubble::SetPersBubbleAdButton(WatchVideoBubble* button) {
    persBubbleAdButton = Engine::Ref<WatchVideoBubble>(button);
}

bool MetagamePersBubble::AdsButtonStatus() const {
    return persBubbleAdButton && persBubbleAdButton->buttonAvailable;
}

void MetagamePersBubble::SetAdsButtonStatus(bool available) {
    if (persBubbleAdButton) persBubbleAdButton->buttonAvailable = available;
}

void MetagamePersBubble::OnStart() {
    Component::OnStart();
    _metagameRoomUI = Engine::Ref<MetagameRoomUI>(gameObject()->GetComponentInParent<MetagameRoomUI>(true));
    // The delay counts from this component's start, not from the launch of the game, so it begins
    // again with each new bubble.
    startTime = Engine::Time::realtimeSinceStartup();
    if (WatchVideoBubble* widget = persBubbleAdButton.Get()) {
        const Engine::Ref<MetagamePersBubble> self(this);
        widget->ButtonClickAction = System::Action<>::Bind<&MetagamePersBubble::OnWidgetClicked>(self);
        widget->AdCompletedAction = System::Action<>::Bind<&MetagamePersBubble::OnVideoFinished>(self);
    }
}

void MetagamePersBubble::OnDestroy() {
    ReleaseIcon();
    Component::OnDestroy();
}

void MetagamePersBubble::OnWidgetClicked() {
    // The start button is switched off while the video is under way; OnVideoFinished switches it
    // back on.
    if (MetagameRoomUI* screen = _metagameRoomUI.Get()) screen->ChangeStartButtonStatus(false);
}

void MetagamePersBubble::OnVideoFinished() {
    if (MetagameRoomUI* screen = _metagameRoomUI.Get()) screen->ChangeStartButtonStatus(true);
}

bool MetagamePersBubble::Available() const {
    auto ads = Modules::General::Services::AdvertisingManager();
    // The ad module must be ready and, below, the network reachable: a loaded ad alone does not
    // keep the bubble up once the connection is gone.
    if (!ads || !ads->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, kPlacement)) return false;
    return Modules::Networking::ReachabilityHandler::Instance().GetNetworkStatus() !=
           Modules::Networking::NetworkStatus::NotReachable;
}

bool MetagamePersBubble::PlacementRewards() {
    auto ads = Modules::General::Services::AdvertisingManager();
    if (!ads) return false;
    try {
        return ads->GetPlacementSettings(kSettingsPlacement).showAdsState ==
               Modules::General::Abstraction::RewardedVideoShowingAdsState::Rewarded;
    } catch (...) {
        // OnUpdate asks again on each frame while the bubble is hidden, so without this flag one
        // unreadable placement would fill the log.
        if (!lookupFailureLogged)
            Engine::Debug::LogError(std::string("[MetagamePersBubble] the placement '") + kSettingsPlacement +
                                    "' could not be read: " + System::ExceptionMessage(std::current_exception()) +
                                    "; the bubble offers nothing");
        lookupFailureLogged = true;
        return false;
    }
}

void MetagamePersBubble::OnUpdate() {
    Component::OnUpdate();
    WatchVideoBubble* widget = persBubbleAdButton.Get();
    if (widget == nullptr) return;
    if (Engine::Time::realtimeSinceStartup() - startTime < static_cast<double>(TIMEDELAY_BEFORE_POPUP)) return;
    auto* controller = dynamic_cast<MetagameController*>(MetagameRoomUI::RegisteredController());
    if (controller == nullptr) return;
    const bool available = Available();
    // An open bubble is checked for availability alone. The placement's setting, the saved level
    // and the next shape matter just before it opens.
    if (widget->IsShowing()) {
        if (!available) widget->Hide();
        return;
    }
    if (!available || !PlacementRewards()) return;
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (inventory == nullptr) return;
    // With no saved value the default of -1 is compared. After a reward on level 7 the bubble
    // stays away while the index is 7 and may return at 8. Hiding it without a reward saves
    // nothing, so it can show again on the same level.
    if (Engine::Prefs::GetInt(PREFS_KEY, -1) == inventory->CurrentLevelIndex()) return;
    const auto* next = inventory->GetNext(ContentAsset::AssetType::Shape);
    if (next == nullptr) return;
    const auto point = ScenePivot::GetPivotViewPoint(controller->Pivots(), ScenePivot::Subject::MetaPersBubble);
    // Without a view point nothing has been changed yet, so the next frame simply tries again.
    if (!point) return;
    Show(next->Info, *point);
}

void MetagamePersBubble::Show(const ContentItemInfo& shape, Engine::Vector3 viewPoint) {
    MetagameRoomUI* screen = _metagameRoomUI.Get();
    Engine::Camera* camera = screen != nullptr ? screen->UICamera.Get() : nullptr;
    // Viewport coordinates become pixels: (0.5, 0.5) on a 1080 by 1920 screen gives (540, 960).
    const Engine::Vector3 screenPoint = camera != nullptr ? camera->ViewportToScreenPoint(viewPoint) : viewPoint;
    // The previous icon goes first; assigning over iconRef would drop it without unloading the
    // asset.
    ReleaseIcon();
    if (const ContentManager* content = RewardBoxSupport::TheContent())
        iconRef = content->LoadContentItemIconRef(ContentAsset::AssetType::Shape, shape.Name);
    RewardBoxSupport::PlaySound(kSound);
    // The callback runs later, when the bubble may be gone, so it holds a Ref and checks it. The
    // name is copied because shape is a reference into content that this call does not own.
    const Engine::Ref<MetagamePersBubble> self(this);
    const std::string name = shape.Name;
    // The widget is used without a check because OnUpdate has already found it. A missing icon is
    // passed as null, and the name still goes along.
    persBubbleAdButton->Show(Engine::Vector2(screenPoint.x, screenPoint.y), iconRef ? iconRef->Icon.Get() : nullptr,
                             name, System::Action<>([self, name] {
                                 if (MetagamePersBubble* bubble = self.Get()) bubble->Reward(name);
                             }));
}

void MetagamePersBubble::Reward(const std::string& shapeName) {
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (inventory == nullptr) return;
    // Saved before the shape is given. Without an inventory the method has already returned, so
    // the level stays open for another offer.
    Engine::Prefs::SetInt(PREFS_KEY, inventory->CurrentLevelIndex());
    inventory->ReceiveShape(shapeName, true, true, true);
    const ContentManager* content = RewardBoxSupport::TheContent();
    const auto* element = content != nullptr ? content->GetItem(ContentAsset::AssetType::Shape, shapeName) : nullptr;
    // The shape has been received by now; the event is raised just when the content manager can
    // supply its info.
    if (element != nullptr) OnNewShape.Raise(element->Info);
}

void MetagamePersBubble::ReleaseIcon() {
    if (iconRef) Engine::Resources::UnloadAsset(iconRef);
    // Clearing the reference makes a second call do nothing, so both Show and OnDestroy can call
    // this freely.
    iconRef.reset();
}

}  // namespace Code
