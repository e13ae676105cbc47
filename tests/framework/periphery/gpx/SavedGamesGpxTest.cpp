/*
 * Checks the key-value map that is kept as one JSON document in the cloud: its setters, its
 * converting getters, and what loads and saves do to it. The fixture signs in, subscribes to the
 * load and save events and then initializes the wrapper. A write changes memory first; a document
 * is sent only on request or by a deletion, and its answer is handled during Settle. Several tests
 * guard the central rule that changes not yet saved survive a reload, whether a failed save caused
 * it or the load was already on its way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Player.h"
#include "framework/periphery/gpx/SavedGamesGpx.h"
#include "kits/games_platform/Simulator.h"
#include "runtime/DateTime.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/gpx/GpxFixture.h"

namespace {

using namespace Modules::Gpx;
using Kits::GamesPlatform::Permission;
using Kits::GamesPlatform::Simulator;
using Json = nlohmann::ordered_json;

class SavedGamesGpxTest : public GpxTests::GpxFixture {
protected:
    // The order matters. Signing in first lets Initialize succeed at once, and the handlers are
    // added before it so that no event can be missed.
    void SetUp() override {
        GpxFixture::SetUp();
        Simulator::SetSignedIn(true);
        saved = std::make_shared<SavedGamesGpx>(MakeSocial());
        saved->OnProgressLoad().Add(System::Action<bool>([this](bool success) {
            loads.push_back(success);
            // Records what IsLoaded says while the event is being raised, because the flag changes
            // only after the handlers have run.
            loadedWhileRaised.push_back(saved->IsLoaded());
        }));
        saved->OnProgressSaved().Add(System::Action<bool>([this](bool success) { saves.push_back(success); }));
        saved->Initialize();
    }
    void TearDown() override {
        // Lets go of the wrapper before the base tear-down resets the manager and the settings.
        saved.reset();
        GpxFixture::TearDown();
    }

    // The cloud holds `document`; the wrapper loads it.
    void LoadFromCloud(const std::string& document) {
        Simulator::SetSavedDocument(document);
        // Goes through the same load request as any caller, so the load handlers run and the
        // outbox counts it.
        saved->LoadGameProgress();
        Settle();
    }
    // Reads the documents from the logged save calls, so it shows what was sent even before an
    // answer arrives, and also when the save fails.
    std::vector<std::string> SentDocuments() {
        std::vector<std::string> documents;
        for (const auto& line : NativeCallLines("QxSavedGamesGPXSaveGameProgress")) documents.push_back(line["document"]);
        return documents;
    }

    std::shared_ptr<SavedGamesGpx> saved;
    std::vector<bool> loads;
    std::vector<bool> loadedWhileRaised;
    std::vector<bool> saves;
};

TEST_F(SavedGamesGpxTest, ASetterChangesMemoryAndSavesOnlyWhenAsked) {
    // Without authentication no save would be sent and the checks below would fail for another
    // reason, so the test stops here.
    ASSERT_TRUE(saved->IsAuthenticated());
    saved->SetInt("coins", 5, false);
    EXPECT_TRUE(SentDocuments().empty()) << "memory only";
    EXPECT_EQ(saved->GetInt("coins", 0), 5);
    saved->Save();
    saved->SetString("name", "x", true);
    // Deleting a key that is not there changes nothing and sends nothing. Deleting an existing
    // key, as on the next line, saves at once without being asked.
    saved->DeleteKey("absent");
    saved->DeleteKey("coins");
    // Three documents: the explicit Save, the setter with its save flag, and the deletion of
    // "coins".
    EXPECT_EQ(SentDocuments(), (std::vector<std::string>{R"({"coins":5})", R"({"coins":5,"name":"x"})",
                                                          R"({"name":"x"})"}));
    Settle();
    EXPECT_EQ(Simulator::SavedDocument(), R"({"name":"x"})");
    EXPECT_EQ(saves, (std::vector<bool>{true, true, true}));
    saved->DeleteAll();
    saved->DeleteAll();
    // Three documents from before and one from the first DeleteAll.
    EXPECT_EQ(SentDocuments().size(), 4u) << "the second finds nothing to delete";
    EXPECT_EQ(SentDocuments().back(), "{}");
}

TEST_F(SavedGamesGpxTest, TheDocumentKeepsTheMapsOrderAndWritesDatesInUtc) {
    saved->SetBool("b", true, false);
    // The float must be written as 0.1 and not as the longer decimal that widening it to double
    // would give.
    saved->SetFloat("f", 0.1f, false);
    saved->SetDouble("d", 0.25, false);
    saved->SetInt("i", -3, false);
    saved->SetDateTime("t", System::DateTime(2024, 1, 2, 3, 4, 5, System::DateTimeKind::Utc), false);
    saved->SetString("s", "x", false);
    // Overwrites the bool with an int; the key keeps its first place in the document, although it
    // was written last.
    saved->SetInt("b", 1, false);
    EXPECT_EQ(saved->SerializeProgress(),
              R"({"b":1,"f":0.1,"d":0.25,"i":-3,"t":"2024-01-02T03:04:05.0000000Z","s":"x"})");
}

// Without sign-in or without both permissions nothing reaches the cloud; memory still changes.
TEST_F(SavedGamesGpxTest, NothingReachesTheCloudWithoutBothPermissions) {
    const struct {
        const char* name;
        Permission denied;
        // The drive folder is asked about first, and a refusal ends the check after one question.
        // Games lite comes second, so refusing it takes two.
        int questions;  // permission questions asked per operation
    } cases[] = {{"no drive folder", Permission::DriveAppFolder, 1}, {"no games lite", Permission::GamesLite, 2}};
    for (const auto& c : cases) {
        // Both permissions are granted again first, so that only the one named by the case is
        // missing.
        Simulator::SetPermission(Permission::DriveAppFolder, true);
        Simulator::SetPermission(Permission::GamesLite, true);
        Simulator::SetPermission(c.denied, false);
        const int asked = NativeCalls("QxSocialGPXHasPermission");
        EXPECT_FALSE(saved->IsAuthenticated()) << c.name;
        EXPECT_EQ(NativeCalls("QxSocialGPXHasPermission") - asked, c.questions) << c.name << ": asked in order";
        // The save flag is set, yet nothing may be sent; the three zero counts below cover this
        // and the calls that follow.
        saved->SetInt("k", 1, true);
        saved->Save();
        saved->LoadGameProgress();
        saved->DeleteGameProgress();
        saved->DeleteKey("k");
        // The key was set and deleted in memory, although neither change could be uploaded.
        EXPECT_FALSE(saved->HasKey("k")) << c.name;
        EXPECT_EQ(NativeCalls("QxSavedGamesGPXSaveGameProgress"), 0) << c.name;
        EXPECT_EQ(NativeCalls("QxSavedGamesGPXLoadGameProgress"), 0) << c.name;
        EXPECT_EQ(NativeCalls("QxSavedGamesGPXDeleteGameProgress"), 0) << c.name;
    }
}

TEST_F(SavedGamesGpxTest, GettersConvertWhatALoadReadBackAndAnswerTheDefaultForTheRest) {
    // Holds one member for each kind of JSON value the getters have to deal with, including dates
    // as text, a number beyond 32 bits, a null and a list.
    LoadFromCloud(R"({"n":5,"s":"x","b":true,"d":"2024-01-02T03:04:05Z","big":5000000000,"r":2.5,"neg":-1.5,)"
                  R"("nul":null,"list":[1,2],"z":"2024-01-02T03:04:05+02:00"})");
    ASSERT_EQ(loads, std::vector<bool>{true});
    const System::DateTime date(2024, 1, 2, 3, 4, 5, System::DateTimeKind::Utc);
    const System::DateTime other(1999, 9, 9);
    // Each row wraps its getter in a function, so the call runs inside the loop after the log is
    // cleared, and an error is counted for the right row.
    const struct {
        const char* name;
        std::function<std::string()> got;
        std::string want;
        // Some defaults are silent and some are logged. An absent key or text that is no number
        // answers the default quietly; a date read as an int, a number read as a date, 5000000000
        // read as an int, a null or a list also logs one error. Halves round to the even
        // neighbour, so 2.5 gives 2 and -1.5 gives -2, and 03:04:05 at +02:00 becomes 01:04:05
        // UTC.
        bool logged;
    } cases[] = {
        {"int of 5", [&] { return std::to_string(saved->GetInt("n", -1)); }, "5", false},
        {"text of 5", [&] { return saved->GetString("n", "d"); }, "5", false},
        {"float of 5", [&] { return std::to_string(saved->GetFloat("n", -1)); }, std::to_string(5.0f), false},
        {"bool of 5", [&] { return std::to_string(saved->GetBool("n", false)); }, "1", false},
        {"bool of text", [&] { return std::to_string(saved->GetBool("s", true)); }, "1", false},
        {"int of text", [&] { return std::to_string(saved->GetInt("s", 7)); }, "7", false},
        {"text of text", [&] { return saved->GetString("s", "d"); }, "x", false},
        {"int of true", [&] { return std::to_string(saved->GetInt("b", 7)); }, "1", false},
        {"text of true", [&] { return saved->GetString("b", "d"); }, "True", false},
        {"date", [&] { return saved->GetDateTime("d", other).ToString("o"); }, date.ToString("o"), false},
        {"date with an offset", [&] { return saved->GetDateTime("z", other).ToString("o"); },
         System::DateTime(2024, 1, 2, 1, 4, 5, System::DateTimeKind::Utc).ToString("o"), false},
        {"text of a date", [&] { return saved->GetString("d", "d"); }, "01/02/2024 03:04:05", false},
        {"int of a date", [&] { return std::to_string(saved->GetInt("d", 7)); }, "7", true},
        {"date of a number", [&] { return saved->GetDateTime("n", other).ToString("o"); }, other.ToString("o"), true},
        {"int beyond 32 bits", [&] { return std::to_string(saved->GetInt("big", 7)); }, "7", true},
        {"double beyond 32 bits", [&] { return std::to_string(saved->GetDouble("big", 7)); }, std::to_string(5e9), false},
        {"int of 2.5, to even", [&] { return std::to_string(saved->GetInt("r", 7)); }, "2", false},
        {"int of -1.5, to even", [&] { return std::to_string(saved->GetInt("neg", 7)); }, "-2", false},
        {"text of 2.5", [&] { return saved->GetString("r", "d"); }, "2.5", false},
        {"int of null", [&] { return std::to_string(saved->GetInt("nul", 7)); }, "7", true},
        {"text of a list", [&] { return saved->GetString("list", "d"); }, "d", true},
        {"absent", [&] { return std::to_string(saved->GetInt("none", 7)); }, "7", false},
    };
    for (const auto& c : cases) {
        log().Clear();
        // The getter must run before the log is counted on the next line.
        EXPECT_EQ(c.got(), c.want) << c.name;
        EXPECT_EQ(log().Count(Engine::LogType::Error), c.logged ? 1u : 0u) << c.name;
    }
    // A null member is still a key, even though reading it as an int gives the default.
    EXPECT_TRUE(saved->HasKey("nul"));
    EXPECT_NE(saved->SerializeProgress().find(R"("nul":null,"list":[1,2])"), std::string::npos)
        << "members kept as they came go back unchanged";
}

TEST_F(SavedGamesGpxTest, OnlyAnObjectReplacesTheMapAndEveryAnswerIsTold) {
    LoadFromCloud(R"({"a":1})");
    ASSERT_EQ(loads, std::vector<bool>{true});
    // Handlers that ask IsLoaded during the first load still see false.
    EXPECT_EQ(loadedWhileRaised, std::vector<bool>{false}) << "loaded only after the handlers ran";
    EXPECT_TRUE(saved->IsLoaded());

    // An empty text, Java's null and a JSON null fail quietly, while a list or broken JSON is
    // logged. The handlers are told false in every case.
    const struct {
        const char* name;
        std::optional<std::string> answer;
        const char* error;
    } failures[] = {{"empty", "", nullptr},
                    {"Java's null", std::nullopt, nullptr},
                    {"JSON null", "null", nullptr},
                    {"a list", "[1]", "not an object"},
                    {"malformed", "{\"a\":", "not JSON"}};
    for (const auto& c : failures) {
        loads.clear();
        log().Clear();
        Simulator::ScriptAnswer(Simulator::Answer::SavedGame, c.answer);
        saved->LoadGameProgress();
        Settle();
        EXPECT_EQ(loads, std::vector<bool>{false}) << c.name;
        // A failed load takes the flag back, although an earlier load had succeeded.
        EXPECT_FALSE(saved->IsLoaded()) << c.name;
        EXPECT_EQ(saved->GetInt("a", 0), 1) << c.name << ": the map is kept";
        if (c.error)
            EXPECT_TRUE(log().ContainsError(c.error)) << c.name;
        else
            EXPECT_EQ(log().Count(Engine::LogType::Error), 0u) << c.name;
    }
    // Uploads after five failed loads, to show that the map still holds what the first one
    // brought.
    saved->Save();
    Settle();
    EXPECT_EQ(Simulator::SavedDocument(), R"({"a":1})") << "a failed load never uploads an empty map";
}

// A failed save reloads the cloud copy, but what changed since the last good save is laid over
// it and goes up with the next save.
TEST_F(SavedGamesGpxTest, AFailedSaveKeepsTheChangesMadeSinceTheLastGoodSave) {
    // After "a" is saved the cloud holds a=10, c=3 and d=4. The failed save brings that copy back,
    // and the unsaved changes are laid over it: "c" is removed again and "b" is added at the end,
    // giving a=10, d=4, b=2.
    LoadFromCloud(R"({"a":1,"c":3,"d":4})");
    saved->SetInt("a", 10, true);  // taken
    // Lets the first save succeed before a failure is set up, so that a=10 counts as saved and
    // only "b" and "c" are pending.
    Settle();
    saved->SetInt("b", 2, false);
    // Must come before DeleteKey, which sends its save inside the call.
    Simulator::FailSaves(1);
    saved->DeleteKey("c");  // saves at once, and fails
    Settle();
    EXPECT_EQ(saves, (std::vector<bool>{true, false}));
    // One load from LoadFromCloud and one made by the wrapper itself after the failed save.
    EXPECT_EQ(NativeCalls("QxSavedGamesGPXLoadGameProgress"), 2) << "the cloud copy asked for again";
    EXPECT_EQ(loads, (std::vector<bool>{true, true}));
    EXPECT_TRUE(saved->IsLoaded());
    EXPECT_EQ(saved->SerializeProgress(), R"({"a":10,"d":4,"b":2})");

    saved->Save();
    Settle();
    EXPECT_EQ(Simulator::SavedDocument(), R"({"a":10,"d":4,"b":2})");
    // After the good save nothing is pending, so the loaded document replaces the map completely
    // and "b" and "d" are gone.
    LoadFromCloud(R"({"a":99})");
    EXPECT_EQ(saved->SerializeProgress(), R"({"a":99})") << "nothing left unsaved to lay over";

    // Everything deleted and not yet saved stays deleted over a reload.
    Simulator::FailSaves(1);
    // The cloud still holds a=99 when this save fails. The reload brings it back, and the pending
    // deletion has to remove it again.
    saved->DeleteAll();
    Settle();
    EXPECT_EQ(saved->SerializeProgress(), "{}");
}

TEST_F(SavedGamesGpxTest, AWriteMadeWhileALoadAnswerIsOnItsWayIsKept) {
    Simulator::SetSavedDocument(R"({"a":1})");
    // Keeps the load's answer back, so that "b" is certainly written after the request and before
    // the answer.
    Simulator::HoldAnswers();
    saved->LoadGameProgress();
    saved->SetInt("b", 2, false);
    Simulator::ReleaseAnswers();
    // The answer may come from the kit's thread at any point during these writes. The result must
    // not depend on when: the cloud's "a" comes first, then both local keys, with "n" at its last
    // value, 49.
    for (int i = 0; i < 50; ++i) saved->SetInt("n", i, false);  // while the kit's thread answers
    Settle();
    EXPECT_EQ(saved->SerializeProgress(), R"({"a":1,"b":2,"n":49})");
}

TEST_F(SavedGamesGpxTest, InitializeSignsThePlayerInFirstWhenNeeded) {
    EXPECT_EQ(Simulator::SavedGamesInits(), 1);
    EXPECT_EQ(NativeCalls("QxSavedGamesGPXSetCallbacks"), 1);
    // The fixture has already initialized this wrapper, so a second call must send nothing.
    saved->Initialize();
    EXPECT_EQ(Simulator::SavedGamesInits(), 1) << "once initialized, nothing";

    // The first attempt is sent before the sign-in. A successful sign-in sends a second one,
    // making 2, and then sets the callbacks; a failed sign-in leaves it at 1 with no callbacks
    // set.
    const struct {
        const char* name;
        bool signInFails;
        int inits;
        int callbacksSet;
    } cases[] = {{"sign-in succeeds", false, 2, 1}, {"sign-in fails", true, 1, 0}};
    for (const auto& c : cases) {
        // Starts each case signed out and with its counts at zero; the fixture had signed the
        // player in.
        Engine::Player::Reset();
        auto fresh = std::make_shared<SavedGamesGpx>(MakeSocial());
        // Set up before Initialize, which asks for the sign-in inside the call, as the count
        // checked before Settle shows.
        if (c.signInFails) Simulator::FailSignIns(1);
        fresh->Initialize();
        EXPECT_EQ(NativeCalls("QxLocalUserGPXAuthenticate"), 1) << c.name;
        Settle();
        EXPECT_EQ(Simulator::SavedGamesInits(), c.inits) << c.name << ": sent again after the sign-in";
        EXPECT_EQ(NativeCalls("QxSavedGamesGPXSetCallbacks"), c.callbacksSet) << c.name;
        if (!c.signInFails) {
            // Setting the callbacks must be the last native call, after the sign-in and the
            // repeated initialization.
            EXPECT_EQ(Kits::Outbox::Lines("games_platform").back()["call"], "QxSavedGamesGPXSetCallbacks")
                << c.name << ": the answers wired last";
        }
        EXPECT_EQ(fresh->IsAuthenticated(), !c.signInFails) << c.name;
    }
}

}  // namespace
