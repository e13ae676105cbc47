/*
 * Gives a console build a window whose buttons open the game's message boxes with sample
 * arguments. RegisterTemplate builds the window and AddTo lists it in the UI configuration; Init
 * then ties each button to a method. Most of those methods go through UnderOverlay, which asks for
 * an overlay colour and opens the box from the overlay's callback. The UI is looked up through Env
 * at each step, so a click without a UI logs an error and shows nothing.
 */
#include "game/shell/MBoxesDebugWindow.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "game/metagame/ContentDelivery.h"
#include "game/metagame/LevelCompleteBoxType.h"
#include "game/shell/ConsoleBuild.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"

namespace Code {

namespace {

// Checks Messages and Overlay as well, so a caller with a non-null result can use both without
// testing them. The pointer is borrowed from Env; the callbacks below ask for it again rather than
// capture it.
UIManager* CurrentUI() {
    Env* env = Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Messages || !env->UI->Overlay) {
        Engine::Debug::LogError("MBoxesDebugWindow: no UI to show a box with");
        return nullptr;
    }
    return env->UI.get();
}

// Null without a log entry when there is no inventory or delivery; each caller decides what to
// show then.
ContentDelivery* CurrentDelivery() {
    Env* env = Env::Instance();
    return env != nullptr && env->Inventory ? env->Inventory->Delivery.get() : nullptr;
}

// The method is a template argument and its parameters are copied into the listener:
// ShowLevelComplete wired with 2 and true runs ShowLevelComplete(2, true) on each click. An absent
// button is skipped, and the Ref keeps a click from reaching a window that is gone.
template <auto Method, class... Args>
void Wire(const Engine::Ref<Engine::Button>& button, MBoxesDebugWindow* window, Args... args) {
    if (!button) return;
    Engine::Ref<MBoxesDebugWindow> self(window);
    button->onClick.AddListener(System::Action<>([self, args...] {
        if (self) (self.Get()->*Method)(args...);
    }));
}

Engine::Ref<Engine::Button> AddButton(Engine::GameObject& window, const char* name) {
    auto* child = Engine::GameObject::Create(name, window.transform());
    return Engine::Ref<Engine::Button>(child->AddComponent<Engine::Button>());
}

}  // namespace

void MBoxesDebugWindow::RegisterTemplate() {
    // Outside console builds neither the template nor the configuration entry is made. Both
    // methods test the same constant, so the list never names a template that was not registered
    // here.
    if (!Tarv::kConsoleBuild) return;
    MessageBoxTemplates::Register<MBoxesDebugWindow>(kTemplatePath, [](Engine::GameObject& root) {
        auto* window = root.AddComponent<MBoxesDebugWindow>();
        window->buttonClose = AddButton(root, "Close");
        window->buttonResult1Star = AddButton(root, "Result1Star");
        window->buttonResult2Stars = AddButton(root, "Result2Stars");
        window->buttonResult3Stars = AddButton(root, "Result3Stars");
        window->buttonResultNoStars = AddButton(root, "ResultNoStars");
        window->buttonResult1StarExtra = AddButton(root, "Result1StarExtra");
        window->buttonResult2StarsExtra = AddButton(root, "Result2StarsExtra");
        window->buttonResult3StarsExtra = AddButton(root, "Result3StarsExtra");
        window->buttonResultNoStarsExtra = AddButton(root, "ResultNoStarsExtra");
        window->SingleChest = AddButton(root, "SingleChest");
        window->NineChests = AddButton(root, "NineChests");
        window->lottery = AddButton(root, "Lottery");
        window->CoinsPiggy = AddButton(root, "CoinsPiggy");
        window->CoinsPiggyReward = AddButton(root, "CoinsPiggyReward");
    });
}

void MBoxesDebugWindow::AddTo(UIConfig& config) {
    if (!Tarv::kConsoleBuild) return;
    // Makes repeated calls harmless: a second one finds the path and adds nothing.
    for (const auto& box : config.messageBoxes)
        if (box.Path() == kTemplatePath) return;
    config.messageBoxes.emplace_back(kTemplatePath);
}

void MBoxesDebugWindow::Init() {
    Wire<&MBoxesDebugWindow::Close>(buttonClose, this);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResult1Star, this, 1, false);
    // The number is the star count and the flag asks for the extra form of the box.
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResult2Stars, this, 2, false);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResult3Stars, this, 3, false);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResultNoStars, this, 0, false);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResult1StarExtra, this, 1, true);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResult2StarsExtra, this, 2, true);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResult3StarsExtra, this, 3, true);
    Wire<&MBoxesDebugWindow::ShowLevelComplete>(buttonResultNoStarsExtra, this, 0, true);
    Wire<&MBoxesDebugWindow::ShowSingleChest>(SingleChest, this);
    Wire<&MBoxesDebugWindow::OnNineChestsClick>(NineChests, this);
    Wire<&MBoxesDebugWindow::ShowCoinsPiggy>(CoinsPiggy, this);
    Wire<&MBoxesDebugWindow::ShowCoinsPiggyReward>(CoinsPiggyReward, this);
    Wire<&MBoxesDebugWindow::ShowLottery>(lottery, this);
}

// Opens a box from the overlay's callback, then closes the overlay request, in that order, so the
// box is requested before the overlay is let go. The function is moved into the callback and may
// run after this method returns, so it must own what it uses; callers capture by value for that
// reason. Without a UI it is dropped unrun.
void MBoxesDebugWindow::UnderOverlay(Engine::Color color, std::function<void()> show) {
    UIManager* ui = CurrentUI();
    if (ui == nullptr) return;
    ui->Overlay->Set(
        this, color,
        OverlayInstance::ReachedCallback([show = std::move(show)](std::shared_ptr<OverlayInstance> request) {
            show();
            if (request) request->Close();
        }));
}

// Run when a level result box reports back: asks for the overlay colour once more and closes the
// request as soon as the callback comes, with nothing shown in between. It is static and takes a
// Ref because the window may have been destroyed while the box was open.
void MBoxesDebugWindow::FadeBack(const Engine::Ref<MBoxesDebugWindow>& owner) {
    UIManager* ui = CurrentUI();
    if (ui == nullptr) return;
    ui->Overlay->Set(owner.Get(), kOverlayColor,
                     OverlayInstance::ReachedCallback([](std::shared_ptr<OverlayInstance> request) {
                         if (request) request->Close();
                     }));
}

void MBoxesDebugWindow::ShowLevelComplete(int starsCount, bool isExtra) {
    // No stars means a failed level, so the fail box is shown instead. The extra flag is not
    // passed on, and both no-star buttons therefore open the same box.
    if (starsCount == 0) {
        ShowLevelFailed(false);
        return;
    }
    UnderOverlay(kOverlayColor, [self = Engine::Ref<MBoxesDebugWindow>(this), starsCount, isExtra] {
        if (UIManager* ui = CurrentUI())
            ui->Messages->ShowLevelCompletion(
                starsCount, LEVEL_COMPLETE_MONEY_REWARD, NewContext(),
                isExtra ? LevelCompleteBoxType::Extra : LevelCompleteBoxType::Default,
                System::Action<std::shared_ptr<MetagameRoomContext>>(
                    [self](std::shared_ptr<MetagameRoomContext>) { FadeBack(self); }));
    });
}

void MBoxesDebugWindow::ShowLevelFailed(bool) {
    UnderOverlay(kOverlayColor, [self = Engine::Ref<MBoxesDebugWindow>(this)] {
        if (UIManager* ui = CurrentUI())
            ui->Messages->ShowLevelResultFailBox(System::Action<>([self] { FadeBack(self); }));
    });
}

void MBoxesDebugWindow::ShowSingleChest() {
    ContentDelivery* delivery = CurrentDelivery();
    // The prize is picked at the click, before the overlay is asked for, so having none leaves the
    // screen untouched. The argument is false here and true for the nine chests.
    std::shared_ptr<ContentAsset> prize = delivery ? delivery->GetPrize(false) : nullptr;
    if (!prize) return;
    UnderOverlay(kSingleChestOverlayColor, [prize] {
        if (UIManager* ui = CurrentUI())
            ui->Messages->ShowSingleChest(prize, NewContext(), false, System::Action<>([] {}));
    });
}

void MBoxesDebugWindow::OnNineChestsClick() {
    ContentDelivery* delivery = CurrentDelivery();
    std::shared_ptr<ContentAsset> prize = delivery ? delivery->GetPrize(true) : nullptr;
    // Unlike the single chest, this box is opened even when prize is null.
    UnderOverlay(kOverlayColor, [prize] {
        if (UIManager* ui = CurrentUI())
            ui->Messages->ShowChests(System::Action<>([] {}), prize, NewContext());
    });
}

void MBoxesDebugWindow::ShowLottery() {
    ContentDelivery* delivery = CurrentDelivery();
    // Asks for two prizes; without a delivery the lottery is opened with an empty list.
    std::vector<std::shared_ptr<ContentAsset>> prizes =
        delivery ? delivery->GetPrizes(2) : std::vector<std::shared_ptr<ContentAsset>>{};
    UnderOverlay(kOverlayColor, [prizes] {
        if (UIManager* ui = CurrentUI()) ui->Messages->ShowLottery(NewContext(), prizes, nullptr);
    });
}

void MBoxesDebugWindow::ShowCoinsPiggy() {
    UnderOverlay(kOverlayColor, [] {
        if (UIManager* ui = CurrentUI()) ui->Messages->ShowCoinsPiggyBox(nullptr);
    });
}

void MBoxesDebugWindow::ShowCoinsPiggyReward() {
    // Opened directly, with no overlay before it, unlike the other boxes.
    if (UIManager* ui = CurrentUI()) ui->Messages->ShowCoinsPiggyRewardBox(nullptr);
}

// The boxes opened from this window get no room context: whatever takes one from here receives
// null.
std::shared_ptr<MetagameRoomContext> MBoxesDebugWindow::NewContext() {
    return nullptr;
}

}  // namespace Code
