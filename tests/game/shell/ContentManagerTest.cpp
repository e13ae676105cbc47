/*
 * Exercises the content catalogue against a small library registered in memory before each fixture
 * test. Lookups follow one of two sequences, the library's own or the one sorted by Order, and
 * many checks are about which of them a method uses. A lookup narrows the entries by kind, name,
 * tags or a predicate, and the load methods then fetch the chosen item from a path built out of
 * the library's folder and the entry's relative path. A miss is answered with null, -1 or
 * AssetType::None. The last test reads the real asset folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ValveAsset.h"
#include "game/shell/ContentManager.h"
#include "tests/support/ContentLibraryFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::ContentItem;
using Code::ContentItemIconRef;
using Code::ContentItemInfo;
using Code::ContentItemsLibrary;
using Code::ContentManager;
using AssetType = Code::ContentAsset::AssetType;
using Restriction = ContentManager::Restriction;

// Items resolve against the folder of this path, not the path itself: "/Valves/pony.asset" is
// loaded from "Fixture/Content/Valves/pony".
constexpr const char* kLibraryPath = "Fixture/Content/Library";

using Entry = Testing::LibraryEntry;
using Testing::InfoOf;

// Valves in library order v0, pony, cat, gold, with orders 2, 0, 1, 1 (so in Order: pony, cat,
// gold, v0; cat and gold tie); two shapes, one cream skin, one jam; no level.
const std::vector<Entry>& FixtureEntries() {
    static const std::vector<Entry> entries = {
        {"/Valves/v0.asset", "v0", AssetType::Valve, 2},
        {"/Valves/pony.asset", "pony", AssetType::Valve, 0, true},
        {"/Valves/cat", "cat", AssetType::Valve, 1},
        {"/Valves/gold", "gold", AssetType::Valve, 1, false, {"rare", "shiny"}},
        {"/Shapes/waffle", "waffle", AssetType::Shape, 5, false, {}, "waffles"},
        {"/Shapes/cake", "cake", AssetType::Shape, 3, false, {"rare"}},
        {"/Creams/WhiteStar", "WhiteStar", AssetType::CreamSkin, 0},
        {"/Jams/choco", "choco", AssetType::Confiture, 9},
    };
    return entries;
}

// Keeps the sequence it is given, so comparing the result checks the order as well as the
// contents.
std::vector<std::string> Names(const std::vector<const ContentManager::Element*>& elements) {
    std::vector<std::string> names;
    for (const auto* element : elements) names.push_back(element->Info.Name);
    return names;
}

// Turns a null item into text, so that a table can list a miss as an expected value and a failure
// prints a name instead of a pointer.
std::string NameOf(const std::shared_ptr<ContentItem>& item) {
    return item ? item->Info.Name : "(none)";
}

// The name is captured by copy because the checker outlives this call.
ContentManager::Checker NameIs(std::string name) {
    return [name](const ContentItemInfo& info) { return info.Name == name; };
}

class ContentManagerTest : public Testing::EngineFixture {
protected:
    // Resources are reset first so that nothing registered earlier can answer a lookup, and the
    // log is cleared last so that the tests counting errors start from zero.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        Testing::RegisterContentLibrary(kLibraryPath, FixtureEntries());
        log().Clear();
    }
    void TearDown() override {
        Engine::Resources::Reset();
        Engine::Application::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ContentManagerTest, InOrderLookupsSortByOrderWhileTheOthersKeepLibraryOrder) {
    const ContentManager content(kLibraryPath);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);

    EXPECT_EQ(Names(content.GetItems(AssetType::Valve)),
              (std::vector<std::string>{"v0", "pony", "cat", "gold"}));
    std::vector<std::string> infos;
    for (const ContentItemInfo* info : content.GetAvailableInfos(AssetType::Valve))
        infos.push_back(info->Name);
    EXPECT_EQ(infos, (std::vector<std::string>{"pony", "cat", "gold", "v0"}))
        << "equal orders keep library order";

    const auto any = [](const ContentItemInfo&) { return true; };
    // The library begins with v0, so pony shows that a search by predicate walks in Order. With
    // None, pony and WhiteStar tie at order 0 and pony wins by standing earlier in the library.
    EXPECT_EQ(NameOf(content.LoadContentItem(AssetType::Valve, any)), "pony");
    EXPECT_EQ(NameOf(content.LoadContentItem(AssetType::None, any)), "pony");
    EXPECT_EQ(content.GetItem(AssetType::Valve, "cat")->Info.Name, "cat");
    EXPECT_EQ(content.GetItem(AssetType::Shape, "cat"), nullptr) << "names are looked up within the kind";

    // Passes entries that can be received and have an order of at least 1. That drops pony and
    // WhiteStar, both at order 0, and leaves orders 1, 1, 2, 3, 5 and 9 across the kinds.
    const auto notReceivable = [](const ContentItemInfo& info) {
        return !info.CannotBeReceived && info.Order >= 1;
    };
    infos.clear();
    for (const ContentItemInfo* info : content.GetAvailableInfos(AssetType::None, notReceivable))
        infos.push_back(info->Name);
    EXPECT_EQ(infos, (std::vector<std::string>{"cat", "gold", "v0", "cake", "waffle", "choco"}));

    // The index counts in library order within the kind: cat is third there, hence 2, while in
    // Order it would be 1. A cake asked for as a valve is not found, since the kind must match
    // too.
    EXPECT_EQ(content.GetItemIndexByAssetType(InfoOf({"", "cat", AssetType::Valve})), 2);
    EXPECT_EQ(content.GetItemIndexByAssetType(InfoOf({"", "cake", AssetType::Valve})), -1);
    // This index counts only among valves whose tag set equals the given one. Gold is the single
    // such valve, hence 0 rather than its library index 3. With {rare} alone no valve qualifies,
    // not even gold, which also carries shiny.
    EXPECT_EQ(content.GetItemIndexByAssetTypeAndTags(
                  InfoOf({"", "gold", AssetType::Valve, 0, false, {"shiny", "rare"}})),
              0);
    EXPECT_EQ(
        content.GetItemIndexByAssetTypeAndTags(InfoOf({"", "gold", AssetType::Valve, 0, false, {"rare"}})),
        -1);

    EXPECT_EQ(Names(content.GetItemsOfSubcategory(AssetType::Shape, "waffles")),
              std::vector<std::string>{"waffle"});
    EXPECT_EQ(content.GetItemsCount(), 8);
    EXPECT_EQ(content.GetItemsCount(AssetType::Valve), 4);
    // None stands for every kind when it is passed as a filter, but as the answer of GetItemsType
    // it means that the name is unknown.
    EXPECT_EQ(content.GetItemsCount(AssetType::None), 8);
    EXPECT_EQ(content.GetItemsType("choco"), AssetType::Confiture);
    EXPECT_EQ(content.GetItemsType("nothing"), AssetType::None);
    EXPECT_EQ(content.GetItemsType(""), AssetType::None);
}

// With no candidates Mod would divide by zero and Clamp would have no last index, so both must
// answer null before any index is worked out. The random pick has the same precondition.
TEST_F(ContentManagerTest, AKindWithoutEntriesAnswersNothing) {
    const ContentManager content(kLibraryPath);
    const auto any = [](const ContentItemInfo&) { return true; };
    EXPECT_TRUE(content.GetItems(AssetType::Level).empty());
    EXPECT_EQ(content.GetItemsCount(AssetType::Level), 0);
    EXPECT_EQ(content.LoadContentItem(AssetType::Level, any), nullptr);
    EXPECT_EQ(content.LoadNextContentItem(AssetType::Level, any), nullptr);
    EXPECT_EQ(content.LoadContentItem(AssetType::Level, 0, Restriction::Mod), nullptr);
    EXPECT_EQ(content.LoadContentItem(AssetType::Level, 0, Restriction::Clamp), nullptr);
    EXPECT_EQ(content.LoadRandomContentItem(AssetType::Level, false), nullptr);
    EXPECT_EQ(content.LoadContentItemIconRef(AssetType::Level, any), nullptr);
}

TEST_F(ContentManagerTest, NextItemWrapsFromTheLastInOrderToTheFirst) {
    const ContentManager content(kLibraryPath);
    struct Case {
        AssetType type;
        const char* passes;
        const char* expected;
    };
    // The predicate picks the current item and the answer is the one after it. When nothing
    // matches there is no current item, so the result is null and not the first entry.
    const Case cases[] = {
        {AssetType::Valve, "pony", "cat"},
        {AssetType::Valve, "cat", "gold"},
        {AssetType::Valve, "v0", "pony"},                  // last in Order (first in library order)
        {AssetType::CreamSkin, "WhiteStar", "WhiteStar"},  // a single entry follows itself
        {AssetType::Valve, "nothing", "(none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(content.LoadNextContentItem(c.type, NameIs(c.passes))), c.expected) << c.passes;
    }
}

TEST_F(ContentManagerTest, IndexLookupsClampOrWrapOverTheKindInOrder) {
    const ContentManager content(kLibraryPath);
    // Valves in Order: pony, cat, gold, v0.
    struct Case {
        int index;
        Restriction restriction;
        const char* expected;
    };
    // With four valves, Mod takes 9 to 1 (cat), -1 to 3 (v0) and -6 to 2 (gold). The remainder
    // operator alone would give -2 for -6, so negative indices need the count added. Clamp sends
    // anything below 0 to pony and anything above 3 to v0.
    const Case cases[] = {
        {0, Restriction::Clamp, "pony"},  {3, Restriction::Clamp, "v0"}, {4, Restriction::Clamp, "v0"},
        {-1, Restriction::Clamp, "pony"}, {0, Restriction::Mod, "pony"}, {4, Restriction::Mod, "pony"},
        {9, Restriction::Mod, "cat"},     {-1, Restriction::Mod, "v0"},  {-6, Restriction::Mod, "gold"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(content.LoadContentItem(AssetType::Valve, c.index, c.restriction)), c.expected)
            << c.index << (c.restriction == Restriction::Mod ? " mod" : " clamp");
    }

    // Among the entries whose tags equal the given set, over every kind for None.
    EXPECT_EQ(NameOf(content.LoadContentItem(AssetType::None, 0, Restriction::Clamp, {"rare"})), "cake");
    // Gold is the only entry with exactly these two tags, whatever their order, so index 5 wraps
    // over a single candidate to 0.
    EXPECT_EQ(NameOf(content.LoadContentItem(AssetType::None, 5, Restriction::Mod, {"shiny", "rare"})),
              "gold");
    EXPECT_EQ(NameOf(content.LoadContentItem(AssetType::None, 0, Restriction::Clamp, {"rare", "rare"})),
              "cake")
        << "a repeated tag counts once";
    // No entry has this tag set, so even a clamped index finds nothing to settle on.
    EXPECT_EQ(content.LoadContentItem(AssetType::Valve, 0, Restriction::Clamp, {"gone"}), nullptr);
}

TEST_F(ContentManagerTest, RandomPicksComeOnlyFromTheCandidates) {
    const ContentManager content(kLibraryPath);
    std::map<std::string, int> seen;
    // The flag true leaves out pony, whose fixture row is marked true, and the list leaves out v0,
    // so cat and gold remain. If both are equally likely, the chance that 200 draws miss one of
    // them is about 2 in 2^200, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        ++seen[NameOf(content.LoadRandomContentItem(AssetType::Valve, true, {"v0"}))];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen["cat"], 0);
    EXPECT_GT(seen["gold"], 0);

    seen.clear();
    // Over four equally likely valves, the chance of never seeing some one of them in 200 draws is
    // at most 4 * 0.75^200, roughly 4e-25.
    for (int i = 0; i < 200; ++i) ++seen[NameOf(content.LoadRandomContentItem(AssetType::Valve, false))];
    EXPECT_EQ(seen.size(), 4u) << "without exclusions every valve can come";

    // The list removes three valves and the flag removes pony, so the pool is empty and the answer
    // is null instead of an excluded item.
    EXPECT_EQ(content.LoadRandomContentItem(AssetType::Valve, true, {"v0", "cat", "gold"}), nullptr);
    EXPECT_EQ(content.LoadRandomContentItem(AssetType::CreamSkin, false, {"WhiteStar"}), nullptr);
}

TEST_F(ContentManagerTest, ItemsAndIconRefsLoadFromTheLibraryFolderWithoutTheExtension) {
    struct Case {
        const char* library;
        const char* relative;
        const char* expected;
    };
    // The library's part ends before its last slash, and a library without a slash contributes an
    // empty folder. From the entry only the last extension goes, so cake.tar.gz keeps .tar. A dot
    // in a folder name is no extension, and neither is a bare trailing dot.
    const Case cases[] = {
        {"Content/Library", "/Shapes/cake.asset", "Content/Shapes/cake"},
        {"Content/Library", "/Shapes/cake", "Content/Shapes/cake"},
        {"Content/Library.v2/Lib", "/Shapes/cake", "Content/Library.v2/Shapes/cake"},
        {"Content/Lib", "/Shapes.old/cake", "Content/Shapes.old/cake"},
        {"Content/Lib", "/Shapes/cake.tar.gz", "Content/Shapes/cake.tar"},
        {"Content/Lib", "/Shapes/cake.", "Content/Shapes/cake."},
        {"Library", "/Shapes/cake.asset", "/Shapes/cake"},
    };
    for (const Case& c : cases) {
        const ContentManager content(c.library);
        const ContentManager::Element element{c.relative, {}};
        EXPECT_EQ(content.ItemPath(element), c.expected) << c.library << " + " << c.relative;
        // The suffix is appended after the extension has been removed, so cake.asset leads to
        // cake_iconRef.
        EXPECT_EQ(content.IconRefPath(element), std::string(c.expected) + "_iconRef");
    }

    const ContentManager content(kLibraryPath);
    auto icons = std::make_shared<ContentItemIconRef>();
    // The key is spelled out by hand instead of taken from IconRefPath, so this also checks the
    // composed path from outside.
    Engine::Resources::Add("Fixture/Content/Valves/v0_iconRef", icons);
    EXPECT_EQ(content.LoadContentItemIconRef(AssetType::Valve, "v0"), icons);
    EXPECT_EQ(content.LoadContentItemIconRef(AssetType::Valve, NameIs("v0")), icons);
    EXPECT_EQ(content.LoadContentItemIconRef(AssetType::Valve, "cat"), nullptr)
        << "cat has no icon reference";
    EXPECT_EQ(content.LoadContentItemIconRef(AssetType::Valve, "nothing"), nullptr);
    EXPECT_EQ(NameOf(content.LoadItem(*content.GetItem(AssetType::Valve, "v0"))), "v0");
}

TEST_F(ContentManagerTest, TemplatesAreAnsweredOnlyAsTheirOwnClass) {
    Engine::GameObject* object = Engine::GameObject::Create("PonyTemplate");
    auto* valve = object->AddComponent<Code::ValveAsset>();
    // This shared pointer shares ownership with an empty one, so it points at the component
    // without owning it. The game object keeps ownership, and a plain shared pointer would delete
    // the component a second time.
    Engine::Resources::Add("Fixture/Templates/Pony",
                           std::shared_ptr<Code::ValveAsset>(std::shared_ptr<void>(), valve));
    const ContentManager content(kLibraryPath);
    // Loading returns the registered object itself, so setting its Asset here changes what the
    // manager sees when it loads the same path below.
    Engine::Resources::Load<ContentItem>(content.ItemPath(*content.GetItem(AssetType::Valve, "pony")))
        ->Asset = Engine::AssetRef<Code::ContentAsset>("Fixture/Templates/Pony");

    EXPECT_EQ(content.LoadContentAsset<Code::ValveAsset>(AssetType::Valve, "pony").get(), valve);
    // Asking for the base class accepts the valve template, while asking for Shape gives null
    // although the item and its template both exist. The remaining calls fail earlier: wrong kind,
    // no template set, unknown name.
    EXPECT_EQ(content.LoadContentAsset<Code::ContentAsset>(AssetType::None, "pony").get(), valve);
    EXPECT_EQ(content.LoadContentAsset<Code::Shape>(AssetType::Valve, "pony"), nullptr);
    EXPECT_EQ(content.LoadContentAsset<Code::ValveAsset>(AssetType::Shape, "pony"), nullptr);
    EXPECT_EQ(content.LoadContentAsset<Code::ValveAsset>(AssetType::Valve, "cat"), nullptr) << "no template";
    EXPECT_EQ(content.LoadContentAsset<Code::ValveAsset>(AssetType::Valve, "nothing"), nullptr);
}

TEST_F(ContentManagerTest, ARepeatedNameWithinAKindIsLoggedOnceAndKept) {
    // Two valves share a name and one shape repeats it. Only the pair within one kind is a
    // duplicate, so a single error is expected. The orders 1 and 0 run against the library order,
    // which lets the checks below tell the two sequences apart.
    Testing::RegisterContentLibrary("Dupes/Library", {
                                                         {"/a", "twin", AssetType::Valve, 1},
                                                         {"/b", "twin", AssetType::Valve, 0},
                                                         {"/c", "twin", AssetType::Shape, 0},
                                                         {"/d", "solo", AssetType::Shape, 0},
                                                     });
    log().Clear();
    const ContentManager content("Dupes/Library");
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log().ContainsError("Duplicated item Name found: twin"));
    EXPECT_EQ(content.GetItemsCount(AssetType::Valve), 2);
    // Lookup by name and lookup by predicate settle on different twins: the name finds /a, first
    // in the library, while the predicate finds /b, whose order 0 comes before 1.
    EXPECT_EQ(content.GetItem(AssetType::Valve, "twin")->RelativePath, "/a") << "first in library order";
    EXPECT_EQ(content.LoadContentAsset<Code::ContentAsset>(AssetType::Valve, "twin"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<ContentItem>("Dupes/b"),
              content.LoadContentItem(AssetType::Valve, NameIs("twin")))
        << "first in Order";
}

// Construction goes through despite the missing library, and the lookups then behave as they do
// for a kind without entries, so callers get empty answers.
TEST_F(ContentManagerTest, AMissingLibraryIsLoggedAndLeavesAnEmptyCatalogue) {
    const ContentManager content("Nowhere/Library");
    EXPECT_TRUE(log().ContainsError("Nowhere/Library"));
    EXPECT_EQ(content.GetItemsCount(), 0);
    EXPECT_TRUE(content.GetItems(AssetType::None).empty());
    EXPECT_EQ(content.LoadRandomContentItem(AssetType::None, false), nullptr);
    EXPECT_EQ(content.GetItemsType("v0"), AssetType::None);
}

TEST_F(ContentManagerTest, AMissingTestIsLoggedAndFindsNothing) {
    const ContentManager content(kLibraryPath);
    EXPECT_EQ(content.LoadContentItem(AssetType::Valve, ContentManager::Checker()), nullptr);
    EXPECT_EQ(content.LoadNextContentItem(AssetType::Valve, ContentManager::Checker()), nullptr);
    EXPECT_EQ(content.LoadContentItemIconRef(AssetType::Valve, ContentManager::Checker()), nullptr);
    // One error for each of the three calls above. There an empty checker is a mistake to be
    // logged, while GetAvailableInfos takes it to mean no filter and returns the four valves.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 3u);
    EXPECT_EQ(content.GetAvailableInfos(AssetType::Valve, ContentManager::Checker()).size(), 4u)
        << "a filter may be left out";
}

// Both managers read the same registered library object. Were its entries gathered a second time
// into shared state, the counts would grow to 8 or the repeated names would be logged as
// duplicates.
TEST_F(ContentManagerTest, TwoManagersOverOneLibraryEachSeeItOnce) {
    const ContentManager first(kLibraryPath);
    const ContentManager second(kLibraryPath);
    EXPECT_EQ(second.GetItemsCount(AssetType::Valve), 4);
    EXPECT_EQ(first.GetItemsCount(AssetType::Valve), 4);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST(ContentItemInfoTest, TagsCompareAsSetsAndAreAddedOnce) {
    ContentItemInfo info;
    info.Tags = {"a", "b"};
    struct Case {
        std::vector<std::string> tags;
        bool equal;
    };
    // Comparing sizes would get two of these wrong: {a, a} has the right length but lacks b, while
    // {a, b, b} is longer and still the same set.
    const Case cases[] = {
        {{"a", "b"}, true},       {{"b", "a"}, true},      {{"a"}, false}, {{"a", "a"}, false},
        {{"a", "b", "c"}, false}, {{"a", "b", "b"}, true}, {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info.TagEquals(c.tags), c.equal) << ::testing::PrintToString(c.tags);
    }
    EXPECT_TRUE(ContentItemInfo().TagEquals({}));

    // A tag that is already present is refused and leaves the list as it was. A new one goes to
    // the end, so the existing order is kept.
    EXPECT_FALSE(info.TryToAddTag("a"));
    EXPECT_EQ(info.Tags.size(), 2u);
    EXPECT_TRUE(info.TryToAddTag("c"));
    EXPECT_EQ(info.Tags, (std::vector<std::string>{"a", "b", "c"}));

    info.Name = "gold";
    const ContentItemInfo copy(&info);
    EXPECT_EQ(copy.Name, "gold");
    EXPECT_EQ(copy.Tags, info.Tags);
    // The constructor from a pointer accepts null and then leaves the fields at their defaults.
    EXPECT_EQ(ContentItemInfo(nullptr).Name, "");
}

// The shipped library holds the items the code asks for by name, each with its record.
TEST_F(ContentManagerTest, TheShippedLibraryHoldsTheNamedItems) {
    // SetUp has registered the in-memory library, so it is dropped before the root is pointed at
    // the assets in the source tree. From here on the test depends on the files on disk.
    Engine::Resources::Reset();
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    const ContentManager content("Content/ContentLibrary");
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);

    const std::map<std::string, AssetType> named = {
        {"TutorialLevel", AssetType::Level}, {"CommonLevel", AssetType::Level},
        {"WhiteStar", AssetType::CreamSkin}, {"v0", AssetType::Valve},
        {"pony", AssetType::Valve},          {"cat", AssetType::Valve},
        {"waffle_3", AssetType::Shape},      {"waffle_5", AssetType::Shape},
        {"waffle_9", AssetType::Shape},      {"waffle_11", AssetType::Shape},
        {"cake_9", AssetType::Shape},        {"cake_long", AssetType::Shape},
        {"cake_short", AssetType::Shape},    {"cake_7", AssetType::Shape},
        {"waffle_7", AssetType::Shape},
    };
    for (const auto& [name, type] : named) {
        EXPECT_NE(content.GetItem(type, name), nullptr) << name;
    }
    // For these two names only their presence is required; the kind they are filed under is left
    // open.
    EXPECT_NE(content.GetItemsType("choco"), AssetType::None);
    EXPECT_NE(content.GetItemsType("Gumball"), AssetType::None);

    // The library stores its own copy of each item's info, so the two can drift apart. Loading
    // every entry checks that its path resolves and that the name and kind agree with the item's
    // own record.
    for (const ContentManager::Element* element : content.GetItems(AssetType::None)) {
        const auto item = content.LoadItem(*element);
        ASSERT_NE(item, nullptr) << element->RelativePath;
        EXPECT_EQ(item->Info.Name, element->Info.Name);
        EXPECT_EQ(item->Info.AssetType, element->Info.AssetType);
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
