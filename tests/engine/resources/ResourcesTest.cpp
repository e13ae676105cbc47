/*
 * Checks how Resources turns a path into an asset: a registered object first, otherwise a file
 * under the root's Resources folder, parsed as JSON into a record or kept as text. The fixture
 * points the root at a temporary folder, tests fill it with Put, and loads then go through the
 * shared cache. Later tests cover unloading, changing the root and asynchronous loads, which
 * finish only when the main thread queue is drained. LogCapture separates a quiet miss from a
 * reported error.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/resources/StreamingAssets.h"
#include "runtime/MainThread.h"
#include "tests/engine/prefs/TempFolder.h"

namespace Cakes::Config {

struct Tint {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
};
// With this macro a key absent from the JSON takes its value from a default-constructed object, so
// the initialisers above are the defaults the tests expect.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tint, r, g, b)

struct GameSettings {
    int lives = 3;
    float speed = 1.5f;
    std::string title = "Cakes";
    std::vector<int> levels;
    Tint tint;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameSettings, lives, speed, title, levels, tint)

// Every field required.
struct Strict {
    int count = 0;
    std::string name;
};
// Without the default variant, nlohmann throws on an absent key, which is how a missing name fails
// the whole record.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Strict, count, name)

struct Layer {
    std::string name;
    int order = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Layer, name, order)

struct Stack {
    std::vector<Layer> layers;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Stack, layers)

// Not readable from JSON.
struct Template {
    std::string name;
};

}  // namespace Cakes::Config

// The specialisation stands before the first use of Template with Resources, as C++ requires. It
// is what the IsSceneObject check on a loaded Template relies on.
template <>
struct Engine::IsSceneObjectAsset<Cakes::Config::Template> : std::true_type {};

namespace {

using namespace Engine;
using namespace Cakes::Config;
using EngineTests::TempFolder;
using EngineTests::WriteText;

// Checked at compile time: a record with a JSON macro can be read from a file, while Template has
// none and can only be registered.
static_assert(JsonAsset<GameSettings>);
static_assert(!JsonAsset<Template>);

// The root, the cache, the registered assets and the main thread queue are static state that
// outlives a test, so they are reset on both sides of each one.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Resources::SetRoot(assets.Path());
        Resources::Reset();
        System::MainThread::Clear();
    }
    void TearDown() override {
        System::MainThread::Clear();
        Resources::Reset();
        Application::Reset();
        Debug::SetEchoToStderr(true);
    }

    // The path given here includes the extension, while Load is called without it:
    // "Configs/Game.json" is loaded as "Configs/Game".
    void Put(const std::string& relative, const std::string& text) {
        WriteText(assets / ("Resources/" + relative), text);
    }
    // Gives the full path in the form the error messages are expected to quote.
    std::string FileOf(const std::string& relative) const {
        return (assets.Path() / "Resources" / relative).string();
    }

    // As a fixture member the folder exists before SetUp reads its path and is destroyed only
    // after TearDown.
    TempFolder assets;
};

TEST_F(ResourcesTest, SettingsAssetIsReadIntoItsRecordAndMissingFieldsKeepTheirDefaults) {
    Put("Configs/Game.json", R"({"lives": 5, "levels": [1, 2, 3], "tint": {"g": 0.25}})");
    LogCapture log;
    auto settings = Resources::Load<GameSettings>("Configs/Game");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->lives, 5);
    EXPECT_EQ(settings->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(settings->speed, 1.5f);
    EXPECT_EQ(settings->title, "Cakes");
    EXPECT_EQ(settings->tint.r, 1.0f);
    EXPECT_EQ(settings->tint.g, 0.25f);
    // This compares pointers, so it shows that the object is shared and not merely equal.
    EXPECT_EQ(Resources::Load<GameSettings>("Configs/Game"), settings) << "a second load answers the same object";
    EXPECT_EQ(Resources::Load<GameSettings>("/Configs//Game/"), settings) << "the path is normalised";
    EXPECT_EQ(Resources::Load<GameSettings>("Configs\\Game"), settings);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(ResourcesTest, MissingAssetIsNoneWithoutAnError) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<GameSettings>("Configs/Absent"));
    EXPECT_FALSE(Resources::Load<GameSettings>(""));
    EXPECT_FALSE(Resources::Load<TextAsset>("Configs/Absent"));
    EXPECT_FALSE(Resources::Load("Configs/Absent"));
    EXPECT_FALSE(Resources::Load<Template>("Configs/Absent"));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(ResourcesTest, PathLeavingTheResourceFolderIsRefused) {
    // The file really exists one level above the Resources folder, so a load that followed the
    // path would succeed. Getting none and an error therefore shows a refusal, not a simple miss.
    WriteText(assets / "Secret.json", R"({"lives": 9})");
    LogCapture log;
    EXPECT_FALSE(Resources::Load<GameSettings>("../Secret"));
    EXPECT_TRUE(log.ContainsError("../Secret"));
}

struct BrokenCase {
    const char* name;
    const char* content;
    // Texts the error must hold besides the file's path.
    std::vector<std::string> mentions;
};

// Inherits the temporary folder and the resets from ResourcesTest; each BrokenCase adds one file
// text and the words its error must contain.
class BrokenSettingsTest : public ResourcesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettingsTest, GivesNoneAndAnErrorNamingTheFileAndField) {
    const BrokenCase& c = GetParam();
    Put("Broken.json", c.content);
    LogCapture log;
    const std::string name = c.name;
    bool loaded = false;
    // The start of the case name chooses the record type: "StrictMissingField" is read as Strict,
    // "StackBadElementField" as Stack, anything else as GameSettings. A new case has to be named
    // with this in mind.
    if (name.rfind("Strict", 0) == 0) {
        loaded = Resources::Load<Strict>("Broken") != nullptr;
    } else if (name.rfind("Stack", 0) == 0) {
        loaded = Resources::Load<Stack>("Broken") != nullptr;
    } else {
        loaded = Resources::Load<GameSettings>("Broken") != nullptr;
    }
    EXPECT_FALSE(loaded);
    // One failed load gives one error, even for the case with two wrong fields.
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    const std::string message = log.Entries().back().message;
    EXPECT_NE(message.find(FileOf("Broken.json")), std::string::npos) << message;
    for (const std::string& mention : c.mentions) {
        EXPECT_NE(message.find(mention), std::string::npos) << "missing '" << mention << "' in: " << message;
    }
}

// The names also become the test names, so they must be unique and made of letters, digits or
// underscores. Expected field paths use dots for members and zero-based indexes for lists: a bad
// order in the second layer is 'layers[1].order'.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsTest,
    ::testing::Values(
        BrokenCase{"NotJson", R"({"lives": 5,)", {"not valid JSON"}},
        BrokenCase{"Empty", "", {"not valid JSON"}},
        BrokenCase{"WrongType", R"({"lives": "five", "speed": 2.0})", {"'lives'", "number"}},
        BrokenCase{"WrongTypeNested", R"({"lives": 5, "tint": {"r": 0.5, "g": "green"}})", {"'tint.g'"}},
        BrokenCase{"WrongTypeInArray", R"({"levels": [1, "two", 3]})", {"'levels[1]'"}},
        BrokenCase{"TwoWrongFields", R"({"lives": "five", "title": 7})", {"'lives'"}},
        BrokenCase{"ObjectWhereListBelongs", R"({"levels": {"a": 1}})", {"'levels'"}},
        BrokenCase{"TopLevelArray", R"([1, 2])", {"the top level is array"}},
        BrokenCase{"StrictMissingField", R"({"count": 2})", {"'name'"}},
        BrokenCase{"StrictWrongTypeBesideRequired", R"({"count": "2", "name": "x"})", {"'count'"}},
        BrokenCase{"StackBadElementField", R"({"layers": [{"name": "a"}, {"name": "b", "order": "x"}]})",
                   {"'layers[1].order'"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, RegisteredAssetsComeFirstAndOnlyForTheirOwnType) {
    // This file shares its path with the object registered next, so the lives value tells which
    // one was loaded: 42 from the registered object, 1 from the file.
    Put("Shared/Item.json", R"({"lives": 1})");
    auto registered = std::make_shared<GameSettings>();
    registered->lives = 42;
    Resources::Add("Shared/Item", registered);
    auto prefab = std::make_shared<Template>(Template{"Cake"});
    Resources::Add("Templates/Cake", prefab);

    EXPECT_EQ(Resources::Load<GameSettings>("Shared/Item"), registered);
    EXPECT_EQ(Resources::Load<Template>("Templates/Cake"), prefab);
    EXPECT_FALSE(Resources::Load<GameSettings>("Templates/Cake")) << "another type at the path counts as none";

    // The untyped load keeps the asset's real type beside it. Is tests that type, and As gives
    // none for a different one rather than converting.
    AnyAsset any = Resources::Load("Templates/Cake");
    EXPECT_TRUE(any.Is<Template>());
    EXPECT_FALSE(any.Is<GameSettings>());
    EXPECT_FALSE(any.As<GameSettings>());
    EXPECT_EQ(any.As<Template>(), prefab);
    EXPECT_TRUE(any.IsSceneObject());

    EXPECT_TRUE(Resources::Remove("Shared/Item"));
    // With the registration gone, the same path falls through to the file.
    auto fromFile = Resources::Load<GameSettings>("Shared/Item");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->lives, 1);
}

struct Named {
    virtual ~Named() = default;
    std::string name = "named";
};
struct Counted {
    int count = 3;
};
// Counted is its second base, so its part does not start at the object's address.
struct Candle : Named, Counted {};
struct Unrelated {};

TEST_F(ResourcesTest, AssignableLoadTakesARegisteredSubclassAndExactLoadDoesNot) {
    auto candle = std::make_shared<Candle>();
    candle->count = 9;
    Resources::Add("Shop/Candle", candle);

    EXPECT_FALSE(Resources::Load<Counted>("Shop/Candle")) << "the exact load matches the exact type";
    std::shared_ptr<Counted> counted = Resources::LoadAssignable<Counted>("Shop/Candle");
    ASSERT_TRUE(counted);
    // The static_cast moves the pointer to the Counted part, and the loaded pointer must have
    // moved by the same amount. Reusing the object's address unchanged would read count from the
    // wrong place.
    EXPECT_EQ(counted.get(), static_cast<Counted*>(candle.get()));
    EXPECT_EQ(counted->count, 9);
    EXPECT_EQ(Resources::LoadAssignable<Named>("Shop/Candle").get(), static_cast<Named*>(candle.get()));
    // Asking for a const type still finds the asset registered without const.
    EXPECT_EQ(Resources::LoadAssignable<const Candle>("Shop/Candle"), candle);
    EXPECT_FALSE(Resources::LoadAssignable<Unrelated>("Shop/Candle"));
    EXPECT_FALSE(Resources::LoadAssignable<int>("Shop/Candle"));

    Put("Shop/Settings.json", R"({"lives": 4})");
    auto fromFile = Resources::LoadAssignable<GameSettings>("Shop/Settings");
    ASSERT_TRUE(fromFile) << "without a registered asset the file is read";
    EXPECT_EQ(fromFile->lives, 4);
}

TEST_F(ResourcesTest, LoadAllAnswersTheFolderInPathOrder) {
    Put("Levels/b.json", R"({"lives": 2})");
    Put("Levels/a.json", R"({"lives": 1})");
    Put("Levels/deep/c.json", R"({"lives": 3})");
    Put("Levels/broken.json", R"({"lives": "x"})");
    Put("Levels/notes.txt", "not a record");
    // The folder name merely begins with "Levels", so its 99 must not appear: matching is by whole
    // folder, not by text prefix.
    Put("LevelsExtra/z.json", R"({"lives": 99})");
    auto registered = std::make_shared<GameSettings>();
    registered->lives = 10;
    // The path sorts between a and b, so the value 10 lands between 1 and 2. Registered and file
    // assets are thus merged into one order.
    Resources::Add("Levels/aa", registered);
    Resources::Add("Levels/t", std::make_shared<Template>(Template{"other type"}));

    LogCapture log;
    std::vector<int> lives;
    for (const auto& level : Resources::LoadAll<GameSettings>("Levels")) {
        lives.push_back(level->lives);
    }
    // The broken file is logged and left out without ending the load; the Template and the .txt
    // file are left out as other kinds.
    EXPECT_EQ(lives, (std::vector<int>{1, 10, 2, 3})) << "a, aa, b, deep/c";
    EXPECT_TRUE(log.ContainsError(FileOf("Levels/broken.json")));

    auto templates = Resources::LoadAll<Template>("Levels");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->name, "other type");
    EXPECT_EQ(Resources::LoadAll<GameSettings>("Nothing").size(), 0u);
    // The five are a, b, broken, deep/c and notes. Broken JSON is still valid text, and the two
    // registered objects are not text assets.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("Levels").size(), 5u) << "every .txt and .json as text";
}

TEST_F(ResourcesTest, TextAssetsHoldTheFileText) {
    Put("Build/info.txt", "line one\nline two\n");
    Put("Build/data.json", R"({"BuildNumber": "12"})");
    auto info = Resources::Load<TextAsset>("Build/info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Text(), "line one\nline two\n");
    EXPECT_EQ(info->Name(), "info");
    auto data = Resources::Load<TextAsset>("Build/data");
    ASSERT_TRUE(data);
    // The same kind of .json file that feeds records comes back unparsed here, so the caller
    // parses it.
    EXPECT_EQ(nlohmann::json::parse(data->Text()).at("BuildNumber"), "12");

    AnyAsset untyped = Resources::Load("Build/info");
    ASSERT_TRUE(untyped.Is<TextAsset>());
    EXPECT_EQ(untyped.As<TextAsset>(), info);
}

TEST_F(ResourcesTest, AsyncLoadIsDoneOnALaterPassWithItsCallbackRunOnce) {
    Put("Configs/Game.json", R"({"lives": 7})");
    auto request = Resources::LoadAsync<GameSettings>("Configs/Game");
    int calls = 0;
    request->OnCompleted([&](const ResourceRequest& done) {
        ++calls;
        EXPECT_TRUE(done.IsDone());
        // The asset is already in place when the callback runs, so it can be read from the request
        // passed in.
        EXPECT_EQ(done.AssetAs<GameSettings>()->lives, 7);
    });
    // Nothing is loaded during the call itself, even though the file is there; the request stays
    // at progress 0 until the queue is drained.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->Asset());
    EXPECT_EQ(request->Progress(), 0.0f);

    System::MainThread::Drain();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->AssetAs<GameSettings>(), Resources::Load<GameSettings>("Configs/Game"));

    bool late = false;
    request->OnCompleted([&](const ResourceRequest&) { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
    // A further pass must not run the first callback again, so calls stays at 1.
    System::MainThread::Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, AsyncLoadStartedByACompletionWaitsForTheNextPass) {
    Resources::Add("Templates/Cake", std::make_shared<Template>(Template{"Cake"}));
    // Declared outside the callback because the callback fills it by reference during the first
    // Drain.
    std::shared_ptr<ResourceRequest> second;
    auto first = Resources::LoadAsync("Templates/Cake");
    first->OnCompleted([&](const ResourceRequest&) { second = Resources::LoadAsync<GameSettings>("Missing"); });
    System::MainThread::Drain();
    ASSERT_TRUE(first->IsDone());
    EXPECT_TRUE(first->Asset().Is<Template>());
    ASSERT_TRUE(second);
    // Work queued while Drain is running is left for the next pass, so a callback that keeps
    // starting loads cannot hold one pass open forever.
    EXPECT_FALSE(second->IsDone());
    System::MainThread::Drain();
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->Asset()) << "missing completes with none";
}

TEST_F(ResourcesTest, UnloadForgetsFileAssetsButKeepsRegisteredOnes) {
    Put("Configs/Game.json", R"({"lives": 1})");
    auto first = Resources::Load<GameSettings>("Configs/Game");
    // The file changes on disk while the first object is cached, so the next load still answers 1.
    // Only after UnloadAsset is the new text read.
    Put("Configs/Game.json", R"({"lives": 2})");
    EXPECT_EQ(Resources::Load<GameSettings>("Configs/Game")->lives, 1) << "kept until unloaded";
    EXPECT_TRUE(Resources::UnloadAsset(first));
    // The second call finds nothing left to forget, so it answers false.
    EXPECT_FALSE(Resources::UnloadAsset(first));
    EXPECT_EQ(Resources::Load<GameSettings>("Configs/Game")->lives, 2);

    auto prefab = std::make_shared<Template>(Template{"Cake"});
    Resources::Add("Templates/Cake", prefab);
    // A registered asset has no file to be read from again; unloading refuses it, whether it is
    // passed by type or as an AnyAsset.
    EXPECT_FALSE(Resources::UnloadAsset(prefab));
    EXPECT_FALSE(Resources::UnloadAsset(Resources::Load("Templates/Cake")));
    EXPECT_EQ(Resources::Load<Template>("Templates/Cake"), prefab);
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyAssetsNobodyHolds) {
    Put("A.json", R"({"lives": 1})");
    Put("B.json", R"({"lives": 2})");
    // This pointer keeps A in use. The result for B is dropped at once, leaving B as the one asset
    // UnloadUnused may remove.
    auto held = Resources::Load<GameSettings>("A");
    (void)Resources::Load<GameSettings>("B");
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    EXPECT_EQ(Resources::Load<GameSettings>("A"), held);
}

TEST_F(ResourcesTest, SettingsAssetIsFoundByItsShortClassName) {
    EXPECT_EQ(Resources::ClassNameOf<GameSettings>(), "GameSettings");
    // The namespace and the template arguments are both cut away: std::vector<int> becomes
    // "vector".
    EXPECT_EQ(Resources::ClassNameOf<std::vector<int>>(), "vector");
    EXPECT_FALSE(Resources::LoadSettingsAsset<GameSettings>());
    // The earlier miss is not remembered: once a file named after the class appears, the same call
    // finds it.
    Put("GameSettings.json", R"({"title": "Bakery"})");
    auto settings = Resources::LoadSettingsAsset<GameSettings>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title, "Bakery");

    auto defaults = Resources::CreateDefault<GameSettings>();
    EXPECT_EQ(defaults->lives, 3);
    EXPECT_NE(defaults, Resources::CreateDefault<GameSettings>()) << "a new object each time";
}

TEST_F(ResourcesTest, ChangingTheRootReadsTheNewFolder) {
    Put("Configs/Game.json", R"({"lives": 1})");
    EXPECT_EQ(Resources::Load<GameSettings>("Configs/Game")->lives, 1);
    TempFolder other;
    WriteText(other / "Resources/Configs/Game.json", R"({"lives": 2})");
    // The path below was already loaded from the first folder. Answering 2 shows that changing the
    // root also drops what was cached from the old one.
    Resources::SetRoot(other.Path());
    EXPECT_EQ(Resources::Root(), other.Path());
    EXPECT_EQ(Resources::Load<GameSettings>("Configs/Game")->lives, 2);
}

TEST_F(ResourcesTest, StreamingAssetsAreReadByPathOrFileAddress) {
    WriteText(assets / "StreamingAssets/guids", R"({"abc": "Assets/Resources/Sounds/Click.wav"})");
    const std::string absolute = (assets.Path() / "StreamingAssets/guids").string();
    EXPECT_EQ(StreamingAssets::Folder(), assets.Path() / "StreamingAssets");
    // One file is asked for in four ways: relative name, absolute path, file address, and an
    // Android package address, of which only the part after "/assets/" names the file.
    for (const std::string& where :
         {std::string("guids"), absolute, "file://" + absolute, std::string("jar:file:///data/app/base.apk!/assets/guids")}) {
        auto text = StreamingAssets::ReadText(where);
        ASSERT_TRUE(text) << where;
        EXPECT_NE(text->find("Click.wav"), std::string::npos);
    }
    EXPECT_FALSE(StreamingAssets::ReadText("missing"));
}

}  // namespace
