// The screen's calls into the shop, the options panel and the rate-us prompt, in the forms
// those parts have until they come: each answers at once and changes nothing.
#include <optional>

#include "engine/core/GameObject.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/RateUsCoolDown.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ShopBox.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"

namespace Code {

// The shop; its close refreshes the shop icons (at once when no shop opens).
void MetagameRoomUI::ShowShop(std::optional<ContentItemInfo> item) {
    const Engine::Ref<MetagameRoomUI> self(this);
    const System::Action<> refresh([self] {
        if (MetagameRoomUI* screen = self.Get()) screen->RefreshShopIcons();
    });
    UIManager* ui = RewardBoxSupport::TheUI();
    ShopBox* shop = ui != nullptr && ui->Messages ? ui->Messages->ShowShopBox(std::move(item)) : nullptr;
    if (shop == nullptr || shop->IsClosed()) {
        refresh();
        return;
    }
    shop->AddOnCloseDelegate(refresh);
}

// The options panel's place stays hidden until the panel comes.
void MetagameRoomUI::ShowOptionsPanel() {}

void MetagameRoomUI::ShowRateUs() {
    RateUsCoolDown* coolDown = _rateUsCoolDown.Get();
    if (!CheckAvailableRateUs() || coolDown == nullptr || !coolDown->CheckShowAvailable()) return;
    RateUsFeedbackPopupScreen::ShowRatePopupIfCan();
    coolDown->ResetCoolDown();
}

bool MetagameRoomUI::CheckAvailableRateUs() const {
    return false;
}

}  // namespace Code
