/*
 * Implements the recording message boxes: RegisterTemplates ties each box kind to a template that
 * adds its recording subclass, and the subclasses write their steps to one journal. Most Init
 * overrides run the real Init first and then note the step, so the line shows the state the box
 * ended up in. Close is noted the other way round, before the real Close, by the code in the
 * header. All boxes share the journal, which has no lock and outlives each test, so a test should
 * clear it before relying on its contents.
 */
#include "tests/support/RecordingMessageBoxes.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/shell/MessageBoxTemplates.h"

namespace Testing {

namespace RecordingDetail {
void Note(const Code::UIMessageBox& box, const char* kind, const char* step) {
    std::string line = std::string(kind) + "." + step;
    // Compared as a std::string because == on two char pointers would compare addresses. Only Init
    // lines carry the visibility, read at the moment of the note: a shown ShopBox gives
    // "ShopBox.Init visible=1", and closing it gives "ShopBox.Close".
    if (std::string(step) == "Init") line += box.Visible() ? " visible=1" : " visible=0";
    RecordingMessageBoxes::Journal().push_back(std::move(line));
}
}  // namespace RecordingDetail

std::vector<std::string>& RecordingMessageBoxes::Journal() {
    // Built on first use and kept until the program ends. Callers get the list itself, so clearing
    // it through the reference empties it for every box.
    static std::vector<std::string> journal;
    return journal;
}

namespace {
// Kind is the type the template is registered for and Recording the class actually added to the
// root object. Recording should derive from Kind, so that code working with the Kind reaches the
// overrides. For "ShopBox" the path is "Tests/Boxes/ShopBox".
template <class Kind, class Recording>
void RegisterOne(std::vector<std::string>& paths, const std::string& name) {
    std::string path = "Tests/Boxes/" + name;
    Code::MessageBoxTemplates::Register<Kind>(
        path, [](Engine::GameObject& root) { root.AddComponent<Recording>(); });
    paths.push_back(path);
}
}  // namespace

// The paths come back in the order of the calls below, RateUsFeedbackPopupScreen first and
// MBoxesDebugWindow last. A new kind needs a call here as well as its recording class, or no
// template will make it.
std::vector<std::string> RecordingMessageBoxes::RegisterTemplates() {
    std::vector<std::string> paths;
    RegisterOne<Code::RateUsFeedbackPopupScreen, RecordingRateUsFeedbackPopupScreen>(
        paths, "RateUsFeedbackPopupScreen");
    RegisterOne<Code::SingleChestBox, RecordingSingleChestBox>(paths, "SingleChestBox");
    RegisterOne<Code::ContentReceiveBox, RecordingContentReceiveBox>(paths, "ContentReceiveBox");
    RegisterOne<Code::ChestsBox, RecordingChestsBox>(paths, "ChestsBox");
    RegisterOne<Code::LotteryBox, RecordingLotteryBox>(paths, "LotteryBox");
    RegisterOne<Code::LevelCompleteBox, RecordingLevelCompleteBox>(paths, "LevelCompleteBox");
    RegisterOne<Code::LevelFailedBox, RecordingLevelFailedBox>(paths, "LevelFailedBox");
    RegisterOne<Code::LevelResultFailBox, RecordingLevelResultFailBox>(paths, "LevelResultFailBox");
    RegisterOne<Code::ShopBox, RecordingShopBox>(paths, "ShopBox");
    RegisterOne<Code::InteriorUpgradeBox, RecordingInteriorUpgradeBox>(paths, "InteriorUpgradeBox");
    RegisterOne<Code::CoinsPiggyBox, RecordingCoinsPiggyBox>(paths, "CoinsPiggyBox");
    RegisterOne<Code::CoinsPiggyRewardBox, RecordingCoinsPiggyRewardBox>(paths, "CoinsPiggyRewardBox");
    RegisterOne<Tarv::UI::SWIRLWELL::WindowWarningInterstitial, RecordingWindowWarningInterstitial>(
        paths, "WindowWarningInterstitial");
    RegisterOne<Code::MBoxesDebugWindow, RecordingMBoxesDebugWindow>(paths, "MBoxesDebugWindow");
    return paths;
}

// #KIND turns the argument into text, so the name given here is exactly what appears in the
// journal and should match the one used for Close in the header.
#define CREAMLINE_NOTE_INIT(KIND) RecordingDetail::Note(*this, #KIND, "Init")

void RecordingSingleChestBox::Init(std::shared_ptr<Code::ContentAsset> a,
                                   std::shared_ptr<Code::MetagameRoomContext> c, bool f) {
    // The qualified name calls the base version directly; a plain Init would dispatch back to this
    // override and recurse without end. The pointers are moved into the base call, so they must
    // not be read after it. If the base Init closes the box itself, its Close line precedes this
    // Init line. The same holds for the other overrides that forward to their base.
    SingleChestBox::Init(std::move(a), std::move(c), f);
    CREAMLINE_NOTE_INIT(SingleChestBox);
}
void RecordingContentReceiveBox::Init(Code::ContentItemInfo info, System::Action<> onGet) {
    ContentReceiveBox::Init(std::move(info), std::move(onGet));
    CREAMLINE_NOTE_INIT(ContentReceiveBox);
}
void RecordingChestsBox::Init(std::shared_ptr<Code::ContentAsset> prize,
                              std::shared_ptr<Code::MetagameRoomContext> c) {
    ChestsBox::Init(std::move(prize), std::move(c));
    CREAMLINE_NOTE_INIT(ChestsBox);
}
void RecordingLotteryBox::Init(std::shared_ptr<Code::MetagameRoomContext> c,
                               std::vector<std::shared_ptr<Code::ContentAsset>> prizes,
                               System::Action<> onFinished) {
    // Keeps the arguments only: the real box deals its prizes under cards this stand-in has not.
    context = std::move(c);
    // The parameters `prizes` and `onFinished` hide the fields of the same name, so this-> is
    // needed to reach the fields. The parameter `c` has no such clash with `context`.
    this->prizes = std::move(prizes);
    this->onFinished = std::move(onFinished);
    // With the base Init skipped, the visibility noted here is whatever the box had before this
    // call.
    CREAMLINE_NOTE_INIT(LotteryBox);
}
void RecordingLevelCompleteBox::Init(int stars, int money, std::shared_ptr<Code::MetagameRoomContext> c,
                                     LevelCompleteBoxType type,
                                     System::Action<std::shared_ptr<Code::MetagameRoomContext>> onHide) {
    // Stars, money and type are passed through unchanged; only the context and the callback are
    // moved.
    LevelCompleteBox::Init(stars, money, std::move(c), type, std::move(onHide));
    CREAMLINE_NOTE_INIT(LevelCompleteBox);
}
void RecordingLevelFailedBox::Init(int score, int best, System::Action<> onContinue,
                                   System::Action<> onAbort) {
    LevelFailedBox::Init(score, best, std::move(onContinue), std::move(onAbort));
    CREAMLINE_NOTE_INIT(LevelFailedBox);
}
void RecordingLevelResultFailBox::Init(System::Action<> onClose) {
    LevelResultFailBox::Init(std::move(onClose));
    CREAMLINE_NOTE_INIT(LevelResultFailBox);
}
void RecordingShopBox::Init(std::optional<Code::ContentItemInfo> item) {
    ShopBox::Init(std::move(item));
    CREAMLINE_NOTE_INIT(ShopBox);
}
void RecordingInteriorUpgradeBox::Init(int level, System::Action<> onClose) {
    InteriorUpgradeBox::Init(level, std::move(onClose));
    CREAMLINE_NOTE_INIT(InteriorUpgradeBox);
}
void RecordingCoinsPiggyBox::Init(System::Action<> onHide) {
    CoinsPiggyBox::Init(std::move(onHide));
    CREAMLINE_NOTE_INIT(CoinsPiggyBox);
}
void RecordingCoinsPiggyRewardBox::Init(System::Action<> onHide) {
    CoinsPiggyRewardBox::Init(std::move(onHide));
    CREAMLINE_NOTE_INIT(CoinsPiggyRewardBox);
}
void RecordingWindowWarningInterstitial::Init(std::string placement, System::Action<bool> onClose) {
    WindowWarningInterstitial::Init(std::move(placement), std::move(onClose));
    CREAMLINE_NOTE_INIT(WindowWarningInterstitial);
}
void RecordingMBoxesDebugWindow::Init() {
    MBoxesDebugWindow::Init();
    CREAMLINE_NOTE_INIT(MBoxesDebugWindow);
}

#undef CREAMLINE_NOTE_INIT

}  // namespace Testing
