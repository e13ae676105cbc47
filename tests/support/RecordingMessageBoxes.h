/*
 * Declares one recording subclass per message box kind, for tests that check which boxes were
 * initialised and closed and in what order. Each subclass overrides Close through a shared macro
 * and, where it records it, Init in the source file; both report to Note, which appends to the
 * journal behind RecordingMessageBoxes::Journal. Apart from the lottery box, an overridden Init
 * still runs the real one, so the boxes keep their normal behaviour while being recorded. Boxes
 * are meant to be made from the templates that RegisterTemplates sets up, which must therefore run
 * before a test shows one by path.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/metagame/ChestsBox.h"
#include "game/metagame/CoinsPiggyBox.h"
#include "game/metagame/CoinsPiggyRewardBox.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/InteriorUpgradeBox.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/LevelFailedBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/metagame/LotteryBox.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/SingleChestBox.h"
#include "game/shell/MBoxesDebugWindow.h"
#include "services/ads_analytics/WindowWarningInterstitial.h"

namespace Testing {

// Recording stand-ins for the box kinds the metagame and the ad rules define: each keeps its
// Init arguments (in the kind's own fields), and every Init and Close goes to one shared journal
// as "<Kind>.Init visible=<0|1>" or "<Kind>.Close", so tests see the order of the steps.
class RecordingMessageBoxes {
public:
    // Returns the live list, not a copy: a held reference sees later entries, and tests can clear
    // it between steps.
    static std::vector<std::string>& Journal();
    // Registers a template "Tests/Boxes/<Kind>" for every kind above, each making its recording
    // stand-in, and answers their paths in that order.
    static std::vector<std::string> RegisterTemplates();
};

namespace RecordingDetail {
// Declared in the header because the Close bodies below are defined inline and call it. `kind` and
// `step` become the two halves of the line, as in "ChestsBox.Close".
void Note(const Code::UIMessageBox& box, const char* kind, const char* step);
}

// Notes the step before calling the base Close, so anything that Close sets off, such as a
// callback opening the next box, is journaled after it. KIND must be the unqualified name of the
// direct base: it is both the journal text and the scope of the base call, and it resolves inside
// the class even when the base lives in another namespace.
#define CREAMLINE_RECORDING_BOX_CLOSE(KIND)           \
    void Close() override {                           \
        RecordingDetail::Note(*this, #KIND, "Close"); \
        KIND::Close();                                \
    }

class RecordingSingleChestBox : public Code::SingleChestBox {
public:
    void Init(std::shared_ptr<Code::ContentAsset> a, std::shared_ptr<Code::MetagameRoomContext> c,
              bool f) override;
    CREAMLINE_RECORDING_BOX_CLOSE(SingleChestBox)
};
class RecordingContentReceiveBox : public Code::ContentReceiveBox {
public:
    void Init(Code::ContentItemInfo info, System::Action<> onGet) override;
    CREAMLINE_RECORDING_BOX_CLOSE(ContentReceiveBox)
};
class RecordingChestsBox : public Code::ChestsBox {
public:
    void Init(std::shared_ptr<Code::ContentAsset> prize,
              std::shared_ptr<Code::MetagameRoomContext> c) override;
    CREAMLINE_RECORDING_BOX_CLOSE(ChestsBox)
};
// The one kind whose Init doesn't call the base: it only stores the arguments in the inherited
// fields, so a test can read the prizes and invoke onFinished itself. Close still runs the base
// version.
class RecordingLotteryBox : public Code::LotteryBox {
public:
    void Init(std::shared_ptr<Code::MetagameRoomContext> c,
              std::vector<std::shared_ptr<Code::ContentAsset>> prizes, System::Action<> onFinished) override;
    CREAMLINE_RECORDING_BOX_CLOSE(LotteryBox)
};
class RecordingLevelCompleteBox : public Code::LevelCompleteBox {
public:
    void Init(int stars, int money, std::shared_ptr<Code::MetagameRoomContext> c, LevelCompleteBoxType type,
              System::Action<std::shared_ptr<Code::MetagameRoomContext>> onHide) override;
    CREAMLINE_RECORDING_BOX_CLOSE(LevelCompleteBox)
};
class RecordingLevelFailedBox : public Code::LevelFailedBox {
public:
    void Init(int score, int best, System::Action<> onContinue, System::Action<> onAbort) override;
    CREAMLINE_RECORDING_BOX_CLOSE(LevelFailedBox)
};
class RecordingLevelResultFailBox : public Code::LevelResultFailBox {
public:
    void Init(System::Action<> onClose) override;
    CREAMLINE_RECORDING_BOX_CLOSE(LevelResultFailBox)
};
class RecordingShopBox : public Code::ShopBox {
public:
    void Init(std::optional<Code::ContentItemInfo> item) override;
    CREAMLINE_RECORDING_BOX_CLOSE(ShopBox)
};
class RecordingInteriorUpgradeBox : public Code::InteriorUpgradeBox {
public:
    void Init(int level, System::Action<> onClose) override;
    CREAMLINE_RECORDING_BOX_CLOSE(InteriorUpgradeBox)
};
class RecordingCoinsPiggyBox : public Code::CoinsPiggyBox {
public:
    void Init(System::Action<> onHide) override;
    CREAMLINE_RECORDING_BOX_CLOSE(CoinsPiggyBox)
};
class RecordingCoinsPiggyRewardBox : public Code::CoinsPiggyRewardBox {
public:
    void Init(System::Action<> onHide) override;
    CREAMLINE_RECORDING_BOX_CLOSE(CoinsPiggyRewardBox)
};
// Its base sits outside Code, yet the macro takes the bare class name because a class can name its
// base that way.
class RecordingWindowWarningInterstitial : public Tarv::UI::SWIRLWELL::WindowWarningInterstitial {
public:
    void Init(std::string placement, System::Action<bool> onClose) override;
    CREAMLINE_RECORDING_BOX_CLOSE(WindowWarningInterstitial)
};
// Init takes no arguments here, so the journal line is the only thing this class adds to it.
class RecordingMBoxesDebugWindow : public Code::MBoxesDebugWindow {
public:
    void Init() override;
    CREAMLINE_RECORDING_BOX_CLOSE(MBoxesDebugWindow)
};

// Has no Init override, so the journal shows only its Close; a test can't wait for an Init line
// from this kind.
class RecordingRateUsFeedbackPopupScreen : public Code::RateUsFeedbackPopupScreen {
public:
    CREAMLINE_RECORDING_BOX_CLOSE(RateUsFeedbackPopupScreen)
};

#undef CREAMLINE_RECORDING_BOX_CLOSE

}  // namespace Testing
