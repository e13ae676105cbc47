#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "game/metagame/LevelCompleteBoxType.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tarv::UI::SWIRLWELL {
class WindowWarningInterstitial;
}

namespace Code {

struct UIConfig;
struct ContentItemInfo;
class ContentAsset;
class MetagameRoomContext;
class UIMessageBox;
class UIMessageBoxTwoButtons;
class InfoBox;
class MBoxesDebugWindow;
class RateUsFeedbackPopupScreen;
class SingleChestBox;
class ContentReceiveBox;
class ChestsBox;
class LotteryBox;
class LevelCompleteBox;
class LevelFailedBox;
class LevelResultFailBox;
class ShopBox;
class InteriorUpgradeBox;
class CoinsPiggyBox;
class CoinsPiggyRewardBox;

// The stack of message boxes, reached as Env.UI.Messages. A show operation clones the box kind's
// template from the UI configuration under the root object "UIMessages" (kept across scene
// loads), initialises it and pushes it. Boxes live in two layers, ordinary and popup: only the
// newest box of each layer is visible, and closing a box shows the next newest of its layer. A
// kind without a template is logged and shows nothing (the show answers none); the result boxes,
// the content-receive box and the nine chests then run the callback that would have ended them
// at once, so no caller waits. Always held by a shared_ptr. Main thread only.
class UIMessages : public std::enable_shared_from_this<UIMessages> {
public:
    // Reads the UI configuration of Env.UI when it needs it (defaults without one).
    UIMessages() = default;
    explicit UIMessages(std::shared_ptr<const UIConfig> config);

    // The root of the live boxes; made again when there is none.
    Engine::Transform* Root();
    void DestroyRoot();
    bool HasRoot() const { return static_cast<bool>(root_); }

    // A hidden, unpushed box from the first template of exactly kind M, or none.
    template <class M>
    M* CreateMessageBox() {
        return dynamic_cast<M*>(CreateMessageBox(std::type_index(typeid(M)), KindName<M>()));
    }
    UIMessageBox* CreateMessageBox(std::type_index kind, const std::string& kindName);

    void AddMessageBoxToStack(UIMessageBox* newMBox);
    void OnMessageBoxClose(UIMessageBox* closedMBox);
    // Closes every box without its callbacks, empties the stack and destroys the root.
    void CloseAll();
    // The live boxes, newest first.
    std::vector<UIMessageBox*> Stack() const;

    RateUsFeedbackPopupScreen* ShowRateUs();
    UIMessageBoxTwoButtons* ShowUIMessageBoxTwoButtons(const std::string& caption, const std::string& text,
                                                       const std::string& button1Text,
                                                       System::Action<> onButton1ClickAction,
                                                       const std::string& button2Text,
                                                       System::Action<> onButton2ClickAction);
    MBoxesDebugWindow* ShowMBoxesDebugWindow();
    InfoBox* ShowInfoBox(const std::string& description, System::Action<> closeCallback);
    SingleChestBox* ShowSingleChest(std::shared_ptr<ContentAsset> prize,
                                    std::shared_ptr<MetagameRoomContext> mrContext, bool isFree,
                                    System::Action<> closeCallback);
    ContentReceiveBox* ShowContentReceive(const ContentItemInfo& itemInfo, System::Action<> onGet);
    ChestsBox* ShowChests(System::Action<> closeCallback, std::shared_ptr<ContentAsset> prize,
                          std::shared_ptr<MetagameRoomContext> mrContext);
    LotteryBox* ShowLottery(std::shared_ptr<MetagameRoomContext> context,
                            std::vector<std::shared_ptr<ContentAsset>> prizes, System::Action<> onFinished);
    LevelCompleteBox* ShowLevelCompletion(int starsCount, int moneyCount,
                                          std::shared_ptr<MetagameRoomContext> mrContext,
                                          LevelCompleteBoxType type,
                                          System::Action<std::shared_ptr<MetagameRoomContext>> onHide);
    LevelFailedBox* ShowLevelFail(int score, int bestScore, System::Action<> onContinue,
                                  System::Action<> onAbort);
    LevelResultFailBox* ShowLevelResultFailBox(System::Action<> onClose);
    ShopBox* ShowShopBox(std::optional<ContentItemInfo> itemToHighlight);
    InteriorUpgradeBox* ShowInteriorUpgradeBox(int level, System::Action<> onClose);
    Tarv::UI::SWIRLWELL::WindowWarningInterstitial* ShowWarningInterstitial(const std::string& placement,
                                                                            System::Action<bool> onClose);
    CoinsPiggyBox* ShowCoinsPiggyBox(System::Action<> onHide);
    CoinsPiggyRewardBox* ShowCoinsPiggyRewardBox(System::Action<> onHide);

private:
    template <class M>
    static std::string KindName();
    std::shared_ptr<const UIConfig> Config() const;

    std::shared_ptr<const UIConfig> config_;
    Engine::Ref<Engine::GameObject> root_;
    std::vector<Engine::Ref<UIMessageBox>> mboxes_stack_;
};

}  // namespace Code

#include "engine/resources/Resources.h"

template <class M>
std::string Code::UIMessages::KindName() {
    return Engine::Resources::ClassNameOf<M>();
}
