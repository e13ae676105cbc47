/*
 * Shared helpers for the prize boxes: analytics events, catalogue lookup, icon sizing, the
 * no-video message and a random draw. They keep no state and fetch the analytics, content and UI
 * services on each call, coping with a missing one.
 */
#include "game/metagame/PrizeBoxSupport.h"

#include <cctype>
#include <utility>

#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/core/contracts/IAnalytics.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/ContentManager.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"

namespace Code::PrizeBoxSupport {

using Modules::General::Abstraction::ObjectMap;

std::string RewardName(const std::string& name) {
    std::string out = name;
    // "Gold Box" becomes "gold_box". The cast to unsigned char is needed because tolower is
    // undefined for negative char values other than EOF.
    for (char& c : out) {
        if (c == ' ')
            c = '_';
        else
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

namespace {
void Send(const std::string& eventName, const ObjectMap& data) {
    // Without an analytics service the event is dropped, not queued.
    if (Tarv::IAnalytics* analytics = Tarv::ComponentBase::Analytics()) analytics->SendEvent(eventName, data);
}
}  // namespace

void SendOpenLootbox(const std::string& lootboxId, int count, const std::string& reward) {
    // Only the reward is normalised; the lootbox id is sent as given.
    Send("open_lootbox", {{"lootbox_id", lootboxId}, {"lootbox_count", count}, {"reward", RewardName(reward)}});
}

void SendEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    Send(eventName, {{key, value}});
}

std::shared_ptr<const ContentItemInfo> FindInfo(const ContentAsset& prize) {
    const ContentManager* content = RewardBoxSupport::TheContent();
    if (content == nullptr) return nullptr;
    const auto* found = content->GetItem(prize.GetAssetType(), prize.Name);
    // Returns a copy of the info, so the result does not depend on how long the catalogue entry
    // lives. Null means no content manager or no such item.
    return found != nullptr ? std::make_shared<const ContentItemInfo>(found->Info) : nullptr;
}

void FitIcon(Engine::Image* image, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (image == nullptr) return;
    image->sprite = sprite;
    if (!sprite) return;
    const Engine::Vector2 size = sprite->size();
    Engine::RectTransform* rect = image->rectTransform();
    // A zero width would divide by zero below, so the rect keeps its size.
    if (rect == nullptr || size.x <= 0.0f) return;
    Engine::Vector2 delta = rect->sizeDelta();
    // The width stays and the height follows the sprite's proportions: width 200 with a 100 by 50
    // sprite gives height 100.
    delta.y = delta.x * size.y / size.x;
    rect->SetSizeDelta(delta);
}

void ShowNoVideo(std::function<void()> onClose) {
    UIManager* ui = RewardBoxSupport::TheUI();
    if (ui == nullptr || !ui->Messages) {
        // With no box to show, the callback runs at once so the caller's flow still continues.
        if (onClose) onClose();
        return;
    }
    ui->Messages->ShowInfoBox(Tarv::ExtensionsBase::Translate("label_no_video"),
                              System::Action<>([onClose = std::move(onClose)] {
                                  if (onClose) onClose();
                              }));
}

int Draw(int count) {
    // A count of zero or less gives 0 without drawing, so callers must check for an empty list
    // before using the result as an index.
    return count <= 0 ? 0 : Engine::Random::Range(0, count);
}

}  // namespace Code::PrizeBoxSupport
