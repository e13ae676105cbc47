/*
 * Opens at most one piggy bank box per call and hands it the close callback.
 */
#include "game/metagame/PiggyShortcut.h"

#include <utility>

#include "game/metagame/CoinsPiggyBox.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UserActivityChecker.h"

namespace Code::PiggyShortcut {

Opened Open(System::Action<> onHide) {
    UIManager* ui = RewardBoxSupport::TheUI();
    if (ui != nullptr && ui->Messages) {
        // The gift is asked about first, so when both are due the full bank does not open in this
        // call.
        if (UserActivityChecker::Instance().IsCoinsBoxPeriodicRewardAvailable()) {
            ui->Messages->ShowCoinsPiggyRewardBox(std::move(onHide));
            return Opened::Gift;
        }
        if (CoinsPiggyBox::IsCoinsBoxFull()) {
            ui->Messages->ShowCoinsPiggyBox(std::move(onHide));
            return Opened::PiggyBox;
        }
    }
    // Reached only when neither box was opened, so onHide has not been moved from.
    if (onHide) onHide();
    return Opened::None;
}

}  // namespace Code::PiggyShortcut
