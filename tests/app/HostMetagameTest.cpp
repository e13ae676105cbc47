#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "engine/core/Player.h"
#include "engine/java/Phone.h"
#include "engine/prefs/FilePrefsStore.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/shell/Inventory.h"
#include "game/shell/UserActivityChecker.h"
#include "runtime/DateTime.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/HostFixture.h"

namespace {

using Modules::General::HelperClasses::CustomPrefs;

// Runs the host's stand-in over the authored assets, from a data folder the test may prepare,
// and reads the metagame visits' lines and the outbox.
class HostMetagameTest : public AppTests::HostFixture {
protected:
    HostMetagameTest() : HostFixture(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets") {}
    std::filesystem::path Data() const { return *temp / "data"; }

    // Stored progress before the run: the inventory's record and, when `giftDue`, activity dates
    // long past, so the periodic piggy gift is due at the first metagame visit.
    void Prepare(const std::string& inventory, bool giftDue) {
        if (giftDue) NewForegroundPeriod();
        std::filesystem::create_directories(Data());
        Engine::Prefs::Install(Engine::FilePrefsStore::InFolder(Data().string()));
        CustomPrefs::SetString(Code::Inventory::INVENTORY_PREFS_KEY, inventory);
        if (giftDue) {
            const System::DateTime longAgo(2000, 1, 1, System::DateTimeKind::Utc);
            CustomPrefs::SetDateTime(Code::UserActivityChecker::LAST_LEAVE_KEY, longAgo);
            CustomPrefs::SetDateTime(Code::UserActivityChecker::LAST_COINS_BOX_KEY, longAgo);
        }
        ASSERT_TRUE(Engine::Prefs::Save());
        Engine::Prefs::Install(nullptr);
    }
    // The gift is asked for once a foreground period, process-wide: a trip of the phone's
    // activity to the background starts a new one.
    static void NewForegroundPeriod() {
        Engine::Prefs::Install(std::make_shared<Engine::MemoryPrefsStore>());
        Engine::Phone::Start();
        Code::UserActivityChecker::Instance().Initialize(nullptr);
        Engine::Phone::SetVisible(false);
        Engine::Phone::Flush();
        Engine::Phone::SetVisible(true);
        Engine::Phone::Flush();
        Engine::Phone::Stop();
        Engine::Player::Reset();
    }
    std::string Run(int levels) {
        App::Options options;
        options.dataDir = Data().string();
        options.frames = levels * App::Options::kFramesPerLevel;
        options.levels = levels;
        options.seed = 7;
        std::ostringstream out, err;
        App::Host host(options, out, err);
        EXPECT_EQ(host.Run(), 0) << err.str() << out.str();
        return out.str();
    }
    std::string AppEvents() const {
        std::ifstream in(Data() / "outbox" / "app_events.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string VisitLine(const std::string& out, int level) {
        std::smatch line;
        const std::regex pattern("creamline: play: metagame after level " + std::to_string(level) + ": [^\n]*");
        return std::regex_search(out, line, pattern) ? line.str() : std::string();
    }
    std::unique_ptr<EngineTests::TempFolder> temp = std::make_unique<EngineTests::TempFolder>();
};

// Each visit's line comes before the start of the next level, the last one where the player would
// press start; the second visit buys the first upgrade (seed 7), and the summary adds the grade and
// the shapes owned.
TEST_F(HostMetagameTest, EachVisitHasItsLineAndTheSummaryItsHoldings) {
    const std::string out = Run(2);
    ExpectInOrder(out, {
                           ": level 1 handed over to the metagame room: completed\n",
                           "creamline: play: metagame after level 1: applause, ",
                           "; interior grade 0: Counter 'Counter Wood', Shelf empty, Showcase empty",
                           ": the player presses the metagame screen's start for level 2 (stored index 1)\n",
                           ": level 2 handed over to the metagame room: completed\n",
                           "creamline: play: metagame after level 2: applause, ",
                           "creamline: play: levels played 2 of 2: won 2, lost 0; ",
                           "; interior grade 1, shapes owned 9 (waffle_3, ",
                       });
    EXPECT_EQ(out.find("metagame after level 3"), std::string::npos) << out;
    EXPECT_EQ(out.find("no controller"), std::string::npos) << out;
}

// Coins enough for every grade: the upgrade is bought grade after grade, each reported with its
// object and price, the interior shows the new objects and "sweetshop_upgrade" is sent each time.
TEST_F(HostMetagameTest, AffordableUpgradesAreBoughtGradeByGrade) {
    Prepare(R"({"Coins":100000})", false);
    const std::string out = Run(1);
    const std::string line = VisitLine(out, 1);
    ExpectInOrder(line, {
                            "; interior grade 5: Counter 'Counter Marble', Shelf 'Shelf Big', Showcase 'Showcase Neon'",
                            "; upgrade: grade 1 'Shelf Small' for ",
                            "; upgrade: grade 2 'Showcase Glass' for ",
                            "; upgrade: grade 5 'Showcase Neon' for ",
                        });
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    const std::string events = AppEvents();
    int upgrades = 0;
    for (std::size_t at = events.find("sweetshop_upgrade"); at != std::string::npos;
         at = events.find("sweetshop_upgrade", at + 1))
        ++upgrades;
    EXPECT_GE(upgrades, 5) << events;
    EXPECT_NE(out.find("; interior grade 5, shapes owned "), std::string::npos) << out;
}

// The periodic gift at the first visit: below the top it only grows the bank; reaching the top
// it opens the piggy bank, whose doubled content the player takes by video.
TEST_F(HostMetagameTest, TheGiftGrowsTheBankAndAFullBankIsTakenByVideo) {
    struct Case {
        int bank;
        bool fills;
    };
    for (const Case c : {Case{0, false}, Case{45, true}}) {
        SCOPED_TRACE(c.bank);
        temp = std::make_unique<EngineTests::TempFolder>();
        Prepare(R"({"CoinsBox":)" + std::to_string(c.bank) + "}", true);
        const std::string out = Run(1);
        const std::string line = VisitLine(out, 1);
        std::smatch gift;
        ASSERT_TRUE(std::regex_search(line, gift, std::regex(R"(; piggy gift: \+(\d+), bank (\d+)/50)"))) << out;
        const std::string events = AppEvents();
        if (!c.fills) {
            EXPECT_EQ(std::stoi(gift[1]), 30) << line;
            EXPECT_LT(std::stoi(gift[2]), 50) << line;
            EXPECT_EQ(line.find("; piggy: "), std::string::npos) << line;
            continue;
        }
        EXPECT_EQ(std::stoi(gift[2]), 50) << line;
        ExpectInOrder(out, {": the piggy bank shows\n", ": the player taps the piggy bank's GET X (video)\n"});
        EXPECT_NE(line.find("; piggy: 50 x2 = 100"), std::string::npos) << line;
        ExpectInOrder(events, {"\"piggy_bank\"", "\"full\"", "\"open_window\"", "\"piggy_bank\"", "\"get_x2\""});
    }
}

}  // namespace
