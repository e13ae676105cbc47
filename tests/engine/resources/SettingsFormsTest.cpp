/*
 * Checks how engine values, enumerations, nested records and asset references are read from JSON
 * settings files. Records declared with CREAMLINE_SETTINGS_RECORD are read field by field: a bad
 * value is logged and keeps its default while the others load. The Strict record uses nlohmann's
 * macro instead and fails as a whole. Asset references hold a path at load time and look the asset
 * up at the first Get. One test reads the example shipped with the game, and the others write
 * their files to a temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/core/Templates.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsRecord.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Type.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace SettingsFormsTest {

// Files give these by member name, never by number; the names are registered with CREAMLINE_TYPE
// further down.
enum class Flavour { Vanilla, Cocoa, Berry };

// Serves both as a record nested in the toppings list and as an asset of its own, reached through
// an AssetRef.
struct Topping {
    std::string name = "none";
    int count = 1;
};
CREAMLINE_SETTINGS_RECORD(Topping, name, count)

struct Forms {
    // The defaults here are deliberately unlike the values in the test files, so a field that was
    // skipped is told apart from one that was read.
    Engine::Vector2 offset{9, 9};
    Engine::Vector3 position{9, 9, 9};
    Engine::Vector4 plane{9, 9, 9, 9};
    Engine::Quaternion rotation;
    Engine::Color tint = Engine::Color::white;
    Engine::Color32 tint32{1, 2, 3, 4};
    Engine::Rect area{1, 1, 1, 1};
    // A flat curve at 5: evaluating it anywhere between its keys gives 5, which is how a kept
    // default is recognised later.
    Engine::AnimationCurve ease = Engine::AnimationCurve::Linear(0, 5, 1, 5);
    Engine::Keyframe key{4, 4};
    Flavour flavour = Flavour::Berry;
    std::vector<Flavour> menu{Flavour::Vanilla};
    std::vector<Engine::Vector3> path{Engine::Vector3(7, 7, 7)};
    std::vector<Topping> toppings;
    int layers = 3;
    float height = 2.0f;
    // Written after the faulty field in the shape tests, to show that reading goes on past it.
    int after = 0;
    Engine::AssetRef<Topping> topping;
    Engine::AssetRef<Engine::Template> cake;
    Engine::AssetRef<Engine::Sprite> cherry;
    Engine::AssetRef<Engine::AudioClip> click;
    Engine::AssetRef<Engine::Material> glaze;
};
CREAMLINE_SETTINGS_RECORD(Forms, offset, position, plane, rotation, tint, tint32, area, ease, key, flavour, menu, path,
                          toppings, layers, height, after, topping, cake, cherry, click, glaze)

// The same engine value in a record read whole by nlohmann's own macro.
struct Strict {
    Engine::Vector3 position;
    int count = 0;
};
// The macro reads the record in one go, so a single bad position leaves no record at all, unlike
// the field-by-field reading of Forms.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Strict, position, count)

}  // namespace SettingsFormsTest

CREAMLINE_DECLARE_TYPE(SettingsFormsTest::Flavour);

// The texts given here are the ones a file must use: "Cocoa" is accepted, while "Chocolate"
// matches none and is an error.
CREAMLINE_TYPE(SettingsFormsTest::Flavour, "SettingsFormsTest.Flavour") {
    using SettingsFormsTest::Flavour;
    b.Value("Vanilla", Flavour::Vanilla).Value("Cocoa", Flavour::Cocoa).Value("Berry", Flavour::Berry);
}

namespace {

using namespace Engine;
using SettingsFormsTest::Flavour;
using SettingsFormsTest::Forms;
using SettingsFormsTest::Strict;
using SettingsFormsTest::Topping;
using EngineTests::TempFolder;
using EngineTests::WriteText;

class SettingsFormsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // The engine is set up before Resources is reset, and TearDown undoes things in the
        // reverse order.
        EngineFixture::SetUp();
        Resources::Reset();
    }
    void TearDown() override {
        Resources::Reset();
        Application::Reset();
        EngineFixture::TearDown();
    }

    // The assets that are shipped with the game.
    const std::filesystem::path shippedAssets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";
};

TEST_F(SettingsFormsTest, ShippedExampleReadsEveryForm) {
    Resources::SetRoot(shippedAssets);
    // The example file refers to these assets by path alone, so each is registered under the
    // matching path. Without them the references would resolve to none and log errors.
    auto cake = Templates::Register("Templates/Examples/Cake", [](GameObject&) {});
    auto cherry = Sprite::Create(std::make_shared<Texture2D>(8, 8), Rect(0, 0, 8, 8));
    Resources::Add("Sprites/Examples/Cherry", cherry);
    auto click = AudioClip::Create("Click", 0.25f);
    Resources::Add("Audio/Examples/Click", click);
    auto glaze = std::make_shared<Material>("Standard");
    Resources::Add("Materials/Examples/Glaze", glaze);

    auto forms = Resources::Load<Forms>("Examples/SettingsForms");
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->offset, Vector2(0.5f, -1));
    EXPECT_EQ(forms->position, Vector3(1, 2.5f, -3));
    EXPECT_EQ(forms->plane, Vector4(0, 1, 0, -2));
    // Equal y and w of about 0.7071, the sine and cosine of 45 degrees, make a quarter turn about
    // the y axis.
    EXPECT_FLOAT_EQ(forms->rotation.y, 0.70710677f);
    EXPECT_FLOAT_EQ(forms->rotation.w, 0.70710677f);
    EXPECT_TRUE(forms->tint.Equals(Color(1, 0.8f, 0.6f, 1)));
    EXPECT_EQ(forms->tint32, Color32(255, 204, 153, 128));
    EXPECT_EQ(forms->area, Rect(10, 20, 300, 150));
    ASSERT_EQ(forms->ease.length(), 2);
    EXPECT_EQ(forms->ease[1].inTangent, 2.0f);
    // JSON has no number for infinity, so this shows that the form the file uses for it is
    // understood.
    EXPECT_TRUE(std::isinf(forms->ease[1].outTangent));
    EXPECT_EQ(forms->ease[1].inWeight, 0.5f);
    EXPECT_EQ(forms->ease[1].weightedMode, WeightedMode::In);
    EXPECT_EQ(forms->ease.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(forms->key.time, 4.0f) << "absent: the default";
    EXPECT_EQ(forms->flavour, Flavour::Cocoa);
    EXPECT_EQ(forms->menu, (std::vector<Flavour>{Flavour::Vanilla, Flavour::Berry}));
    EXPECT_EQ(forms->path, (std::vector<Vector3>{Vector3(0, 0, 0), Vector3(0, 1, 2)}));

    ASSERT_TRUE(forms->topping.Get());
    EXPECT_EQ(forms->topping.Get()->name, "Sprinkles");
    EXPECT_EQ(forms->topping.Get()->count, 12);
    // The cast changes constness only; what is compared is the identity of the object.
    EXPECT_EQ(forms->cake.Get(), std::const_pointer_cast<Template>(cake));
    EXPECT_EQ(forms->cherry.Get(), cherry);
    EXPECT_EQ(forms->click.Get(), click);
    EXPECT_EQ(forms->glaze.Get(), glaze);
    EXPECT_EQ(log().Count(LogType::Error), 0u);
}

// Replaces the shipped assets with an empty temporary root, so a test sees only the files it has
// put there itself.
class SettingsFileTest : public SettingsFormsTest {
protected:
    void SetUp() override {
        SettingsFormsTest::SetUp();
        Resources::SetRoot(assets.Path());
    }
    void Put(const std::string& relative, const std::string& text) { WriteText(assets / ("Resources/" + relative), text); }
    std::string FileOf(const std::string& relative) const { return (assets.Path() / "Resources" / relative).string(); }

    TempFolder assets;
};

TEST_F(SettingsFileTest, ReferenceIsResolvedAtItsFirstReadAndOnlyOnce) {
    // Neither path names an existing asset yet. Loading still succeeds without an error, because
    // references are not followed while the record is read.
    Put("Look.json", R"({"cherry": "Sprites/Cherry", "topping": "Toppings/Missing"})");
    auto forms = Resources::Load<Forms>("Look");
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->cherry.Path(), "Sprites/Cherry");
    EXPECT_FALSE(forms->cake.IsSet());
    EXPECT_FALSE(forms->cake.Get()) << "no reference is none, without an error";

    // Registered after the settings were read, before the reference is first read.
    auto cherry = Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect(0, 0, 4, 4));
    Resources::Add("Sprites/Cherry", cherry);
    // Copied before either object has resolved the reference. The copy resolves it, the asset is
    // then removed, and the original still gets the sprite, so the result is held in state common
    // to both.
    Forms copy = *forms;
    EXPECT_EQ(copy.cherry.Get(), cherry);
    Resources::Remove("Sprites/Cherry");
    EXPECT_EQ(forms->cherry.Get(), cherry) << "copies share the resolution; it is not repeated";
    EXPECT_EQ(log().Count(LogType::Error), 0u);

    EXPECT_FALSE(forms->topping.Get());
    // The file arrives after the first failed Get. The miss is remembered like a success would be,
    // so the reference stays none and no second error is logged.
    Put("Toppings/Missing.json", R"({"name": "late"})");
    EXPECT_FALSE(forms->topping.Get()) << "a missing asset stays none";
    ASSERT_EQ(log().Count(LogType::Error), 1u) << "and is logged once";
    const std::string message = log().Entries().back().message;
    // The error comes long after the file was read, so the reference must still know its file,
    // field, path and wanted type.
    for (const std::string& mention : {FileOf("Look.json"), std::string("'topping'"), std::string("Toppings/Missing"),
                                       std::string("Topping")}) {
        EXPECT_NE(message.find(mention), std::string::npos) << "missing '" << mention << "' in: " << message;
    }
}

// One faulty value: member is the Forms field it is written to, value is the raw JSON placed in
// the file, and says is a piece of the expected message.
struct ShapeCase {
    const char* name;
    const char* member;
    const char* value;
    // The field path the error names, and a text of the problem.
    const char* field;
    const char* says;
};

class WrongShapeTest : public SettingsFileTest, public ::testing::WithParamInterface<ShapeCase> {};

// The field keeps its default, the error names the file and the field, and the rest is read.
TEST_P(WrongShapeTest, FieldKeepsItsDefault) {
    const ShapeCase& c = GetParam();
    // Puts the faulty field between two good ones, for example {"offset": {...}, "tint":
    // "#FFFFFF", "after": 5}. Value goes in unquoted, so a case for a JSON text has to carry its
    // own quotes.
    Put("Shape.json", std::string(R"({"offset": {"x": 1, "y": 2}, ")") + c.member + "\": " + c.value +
                          R"(, "after": 5})");
    auto forms = Resources::Load<Forms>("Shape");
    ASSERT_TRUE(forms) << "the asset is still read";
    EXPECT_EQ(forms->offset, Vector2(1, 2));
    EXPECT_EQ(forms->after, 5) << "the field after it is read";

    const Forms defaults;
    const std::string member = c.member;
    // Every comparison is worked out here, and the case's member then picks the one that counts.
    // The other fields are absent from the file, so they hold their defaults anyway.
    const std::map<std::string, bool> keptDefault = {
        {"position", forms->position == defaults.position},
        {"tint", forms->tint.Equals(defaults.tint)},
        {"tint32", forms->tint32 == defaults.tint32},
        {"rotation", forms->rotation == defaults.rotation},
        {"area", forms->area == defaults.area},
        {"ease", forms->ease.Evaluate(0.5f) == 5.0f},
        {"key", forms->key.time == 4.0f},
        {"flavour", forms->flavour == defaults.flavour},
        {"menu", forms->menu == defaults.menu},
        {"path", forms->path == defaults.path},
        {"layers", forms->layers == defaults.layers},
        {"height", forms->height == defaults.height},
        {"cherry", !forms->cherry.IsSet()},
        {"toppings", forms->toppings.size() == 2u},  // a nested record keeps its own defaults
    };
    // Stops a case whose member has no entry in the map; the at call below would throw for it.
    ASSERT_EQ(keptDefault.count(member), 1u) << member;
    EXPECT_TRUE(keptDefault.at(member)) << member << " does not keep its default";

    // Exactly one error: the good fields log nothing, and the faulty one is reported once.
    ASSERT_EQ(log().Count(LogType::Error), 1u);
    const std::string message = log().Entries().back().message;
    for (const std::string& mention : {FileOf("Shape.json"), "'" + std::string(c.field) + "'", std::string(c.says),
                                       std::string("keeps its default")}) {
        EXPECT_NE(message.find(mention), std::string::npos) << "missing '" << mention << "' in: " << message;
    }
}

// The range cases sit just past what the type can hold or far beyond it: a byte channel ends at
// 255 and gets 256, a 32-bit integer ends at 2147483647 and gets 1e10, a 32-bit float ends near
// 3.4e38 and gets 1e39. For list cases the field text carries the index of the bad element, such
// as path[1], while member stays the plain name used for the map lookup.
INSTANTIATE_TEST_SUITE_P(
    Values, WrongShapeTest,
    ::testing::Values(
        ShapeCase{"VectorMissingMember", "position", R"({"x": 1, "y": 2})", "position", "'z' is missing"},
        ShapeCase{"VectorAsArray", "position", "[1, 2, 3]", "position", R"({"x":number,"y":number,"z":number})"},
        ShapeCase{"VectorMemberNotANumber", "position", R"({"x": 1, "y": "2", "z": 3})", "position", "'y'"},
        ShapeCase{"ColourExtraMember", "tint", R"({"r": 1, "g": 1, "b": 1, "a": 1, "q": 0})", "tint", "no member 'q'"},
        ShapeCase{"ColourAsHexText", "tint", R"("#FFFFFF")", "tint", "Color"},
        ShapeCase{"Colour32ChannelBeyondAByte", "tint32", R"({"r": 256, "g": 0, "b": 0, "a": 0})", "tint32", "'r'"},
        ShapeCase{"QuaternionAsText", "rotation", R"("identity")", "rotation", "Quaternion"},
        ShapeCase{"RectWithOtherNames", "area", R"({"x": 0, "y": 0, "w": 1, "h": 1})", "area", "'width' is missing"},
        ShapeCase{"CurveOfAnotherTag", "ease", R"({"__type": "Keyframe", "keys": []})", "ease", "__type"},
        ShapeCase{"CurveKeyModeOutOfRange", "ease", R"({"keys": [{"time": 0}, {"weightedMode": 1e10}]})", "ease",
                  "key 1"},
        ShapeCase{"KeyTimeAsText", "key", R"({"time": "soon"})", "key", "'time'"},
        ShapeCase{"EnumerationNamesNoMember", "flavour", R"("Chocolate")", "flavour", "'Chocolate' names no member"},
        ShapeCase{"EnumerationAsNumber", "flavour", "1", "flavour", "member's name"},
        ShapeCase{"ListElement", "path", R"([{"x": 1, "y": 2, "z": 3}, {"x": 1}])", "path[1]", "'y' is missing"},
        ShapeCase{"EnumerationInList", "menu", R"(["Cocoa", "Mint"])", "menu[1]", "'Mint'"},
        ShapeCase{"IntegerBeyondItsRange", "layers", "1e10", "layers", "32-bit integer"},
        ShapeCase{"FloatBeyondItsRange", "height", "1e39", "height", "32-bit real number"},
        ShapeCase{"ReferenceNotAText", "cherry", R"({"path": "Sprites/Cherry"})", "cherry", "resource path"},
        ShapeCase{"NestedRecordField", "toppings", R"([{"name": "a"}, {"name": "b", "count": "many"}])",
                  "toppings[1].count", "whole number"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, NestedRecordsKeepTheirOtherFieldsAndTheOuterDefaults) {
    // The second topping has a number where its name belongs. Only that name falls back to "none";
    // the element stays in the list with its count of 3.
    Put("Nested.json", R"({"toppings": [{"name": "a", "count": 2}, {"name": 5, "count": 3}], "topping": null})");
    auto forms = Resources::Load<Forms>("Nested");
    ASSERT_TRUE(forms);
    ASSERT_EQ(forms->toppings.size(), 2u);
    EXPECT_EQ(forms->toppings[0].count, 2);
    EXPECT_EQ(forms->toppings[1].name, "none") << "the bad field keeps its default";
    EXPECT_EQ(forms->toppings[1].count, 3) << "its neighbour is read";
    EXPECT_TRUE(log().ContainsError("'toppings[1].name'"));
    EXPECT_FALSE(forms->topping.IsSet()) << "null: no reference";
}

TEST_F(SettingsFileTest, RecordReadWholeNamesTheBadEngineValue) {
    Put("Strict.json", R"({"count": 2, "position": {"x": 1}})");
    // The same kind of fault in a Forms record would keep the default position and still return
    // the record.
    EXPECT_FALSE(Resources::Load<Strict>("Strict"));
    ASSERT_EQ(log().Count(LogType::Error), 1u);
    EXPECT_TRUE(log().ContainsError("'position'")) << log().Entries().back().message;
    // Cleared so that the next check cannot be met by the error from the first file.
    log().Clear();
    Put("Strict1.json", R"({"count": 2, "position": {"x": 1, "y": "2", "z": 3}})");
    EXPECT_FALSE(Resources::Load<Strict>("Strict1"));
    // With all members present the error can point to the bad one, 'position.y'; with members
    // missing it named the whole 'position'.
    EXPECT_TRUE(log().ContainsError("'position.y'")) << log().Entries().back().message;
    // A different file name for each attempt keeps the loads apart in the cache.
    Put("Strict2.json", R"({"count": 2, "position": {"x": 1, "y": 2, "z": 3}})");
    auto strict = Resources::Load<Strict>("Strict2");
    ASSERT_TRUE(strict);
    EXPECT_EQ(strict->position, Vector3(1, 2, 3));
}

TEST_F(SettingsFileTest, TopLevelThatIsNoObjectIsNone) {
    // Keeping defaults works per field and needs an object to look fields up in, so an array at
    // the top gives no record rather than one full of defaults.
    Put("List.json", "[1, 2]");
    EXPECT_FALSE(Resources::Load<Forms>("List"));
    EXPECT_TRUE(log().ContainsError("the top level is array"));
}

}  // namespace
