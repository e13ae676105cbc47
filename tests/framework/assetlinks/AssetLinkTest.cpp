/*
 * Drives links through path lookup, loading, unloading and copying, and checks what each call
 * returns and when its callback runs. A link starts from a GUID, which the map written in SetUp
 * turns into a path, or from a path given directly. The folder in that path decides the outcome: a
 * resource yields an asset, a streaming asset yields a web request, and anything else yields
 * nothing. Asynchronous loads advance as the tests step frames, so a check placed before the first
 * step shows what happens at once. Copies of a link share one load state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsRecord.h"
#include "engine/resources/TextAsset.h"
#include "engine/web/WebRequest.h"
#include "framework/core/assetlinks/AssetLink.h"
#include "tests/framework/assetlinks/AssetLinksFixture.h"

using Modules::General::AssetLink;
using Modules::General::GUIDMapper;

namespace AssetLinkTests {

// A settings record with a list of links, a single link and a plain number, so that links are read
// both as elements and as fields. The default volume of 3 differs from the 5 and 4 in the JSON
// texts, which shows that the number really came from the file.
struct SoundCatalogue {
    std::vector<AssetLink> links;
    AssetLink theme;
    int volume = 3;
};
CREAMLINE_SETTINGS_RECORD(SoundCatalogue, links, theme, volume)

namespace {

// SetUp writes files for click, tap and theme. The entries gone and lost have a path but no file,
// so they fail at load time rather than at lookup. The path of logo lies in neither loadable
// folder. The tests use "nobody" as a GUID that must stay absent from this map.
constexpr const char* kGuids = R"({
    "click": "Assets/Resources/Sounds/Click.txt",
    "tap": "Assets/Resources/Sounds/Tap.txt",
    "gone": "Assets/Resources/Sounds/Gone.txt",
    "theme": "Assets/StreamingAssets/Music/Theme.txt",
    "lost": "Assets/StreamingAssets/Music/Lost.txt",
    "logo": "Assets/Art/Logo.png"
})";

// Goes through the JSON conversion, so the link knows just its GUID and has to find its path in
// the map. The AssetLink constructor used elsewhere takes a path instead and needs no map entry.
AssetLink Link(const std::string& guid) {
    return nlohmann::json(guid).get<AssetLink>();
}

std::string TextOf(const Engine::AnyAsset& asset) {
    auto text = asset.As<Engine::TextAsset>();
    return text ? text->Text() : "<none>";
}

class AssetLinkTest : public AssetsFolderFixture {
protected:
    // Each file holds its own GUID as its text, so a test can tell from the content which file was
    // loaded. The base class forgets the old map, and the first lookup in a test then reads the
    // one written here.
    void SetUp() override {
        AssetsFolderFixture::SetUp();
        WriteGuids(kGuids);
        WriteAsset("Resources/Sounds/Click.txt", "click");
        WriteAsset("Resources/Sounds/Tap.txt", "tap");
        WriteAsset("StreamingAssets/Music/Theme.txt", "theme");
    }
};

TEST_F(AssetLinkTest, PathsOfALink) {
    const std::string streaming = Engine::Application::StreamingAssetsPath();
    struct Case {
        std::string path, name, resource, streamingAsset;
        bool isResource, isStreaming;
    };
    // The extension is cut from the last part of the path alone: "UI.v2/Box" keeps its dot because
    // that dot belongs to a folder. Resource paths lose the extension, as in "Sounds/Click", while
    // streaming paths keep it, as in "/Music/Theme.ogg".
    const std::vector<Case> cases = {
        {"Assets/Resources/Sounds/Click.wav", "Click", "Sounds/Click", "", true, false},
        {"Assets/Resources/Sounds/Click", "Click", "Sounds/Click", "", true, false},
        {"Assets/Resources/UI.v2/Box", "Box", "UI.v2/Box", "", true, false},
        {"Assets/StreamingAssets/Music/Theme.ogg", "Theme", "", streaming + "/Music/Theme.ogg", false, true},
        // Both folders: it counts as a resource.
        {"Assets/StreamingAssets/Resources/Both.txt", "Both", "Both", streaming + "/Resources/Both.txt", true,
         true},
        {"Assets/Art/Logo.png", "Logo", "", "", false, false},
        {"Logo.png", "Logo", "", "", false, false},
        {"", "", "", "", false, false},
    };
    for (const Case& c : cases) {
        AssetLink link(c.path);
        EXPECT_EQ(link.FullPath(), c.path);
        // Existence here means that the link has a path, not that a file is on disk:
        // "Assets/Art/Logo.png" passes although no such file is written.
        EXPECT_EQ(link.IsAssetExists(), !c.path.empty()) << c.path;
        EXPECT_EQ(link.Name(), c.name) << c.path;
        EXPECT_EQ(link.ResourcePath(), c.resource) << c.path;
        EXPECT_EQ(link.StreamingAssetPath(), c.streamingAsset) << c.path;
        EXPECT_EQ(link.CachedWebRequestStreamingAssetPath(),
                  c.streamingAsset.empty() ? "" : "jar:file://" + c.streamingAsset)
            << c.path;
        EXPECT_EQ(link.IsResource(), c.isResource) << c.path;
        EXPECT_EQ(link.IsStreamingAsset(), c.isStreaming) << c.path;
    }
}

TEST_F(AssetLinkTest, TheGuidGivesThePathOnceAndForAll) {
    AssetLink click = Link("click");
    EXPECT_EQ(click.AssetGUID(), "click");
    EXPECT_EQ(click.FullPath(), "Assets/Resources/Sounds/Click.txt");
    // The map now names Other.txt and the reset makes the next lookup read it again. The link
    // still answers Click.txt, so it must hold the path itself instead of asking the mapper each
    // time.
    WriteGuids(R"({"click": "Assets/Resources/Sounds/Other.txt"})");
    GUIDMapper::Reset();
    EXPECT_EQ(click.FullPath(), "Assets/Resources/Sounds/Click.txt") << "a link keeps the path it found";

    // A GUID missing from the map gives an empty path, and the other answers follow from that: no
    // name, neither kind, no asset.
    AssetLink unknown = Link("nobody");
    EXPECT_FALSE(unknown.IsAssetExists());
    EXPECT_FALSE(unknown.IsResource());
    EXPECT_FALSE(unknown.IsStreamingAsset());
    EXPECT_EQ(unknown.Name(), "");
    EXPECT_FALSE(unknown.GetAsset());
}

TEST_F(AssetLinkTest, SettingsAssetsWriteLinksAsTheirGuid) {
    // The null in the middle must become an empty link that keeps its place, so that "theme" stays
    // at index 2.
    WriteAsset("Resources/Sounds/Catalogue.json",
               R"({"links": ["click", null, "theme"], "theme": "theme", "volume": 5})");
    auto catalogue = Engine::Resources::Load<SoundCatalogue>("Sounds/Catalogue");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->links.size(), 3u);
    EXPECT_EQ(catalogue->links[0].Name(), "Click");
    EXPECT_EQ(catalogue->links[1].AssetGUID(), "");
    EXPECT_FALSE(catalogue->links[1].IsAssetExists());
    EXPECT_TRUE(catalogue->links[2].IsStreamingAsset());
    EXPECT_EQ(catalogue->theme.Name(), "Theme");
    EXPECT_EQ(catalogue->volume, 5);
    // Writing mirrors reading: a link becomes its GUID, not its path, and an empty link becomes
    // null again.
    EXPECT_EQ(nlohmann::json(catalogue->links).dump(), R"(["click",null,"theme"])");

    // A value of another shape is an error naming the field; the field keeps its default.
    WriteAsset("Resources/Sounds/Broken.json", R"({"theme": 12, "volume": 4})");
    auto broken = Engine::Resources::Load<SoundCatalogue>("Sounds/Broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->theme.IsAssetExists());
    // The bad theme does not spoil the rest of the record: volume is still read as 4, not left at
    // its default of 3.
    EXPECT_EQ(broken->volume, 4);
    EXPECT_TRUE(log().ContainsError("theme"));
    EXPECT_TRUE(log().ContainsError("GUID"));
}

TEST_F(AssetLinkTest, SynchronousLoads) {
    struct Case {
        std::string guid;
        bool loads;
        std::string text;
        bool fetched;
    };
    const std::vector<Case> cases = {
        {"click", true, "click", false},    {"gone", false, "<none>", false},  // no such resource
        {"theme", true, "<none>", true},   // a streaming asset has a request, no asset
        {"lost", false, "<none>", false},  // the fetch fails
        {"logo", false, "<none>", false},  // neither kind
        {"nobody", false, "<none>", false},
    };
    for (const Case& c : cases) {
        AssetLink link = Link(c.guid);
        // This get starts the load itself, which is why IsLoaded is checked after it and no frames
        // are stepped in this test.
        EXPECT_EQ(TextOf(link.GetAsset()), c.text) << c.guid;
        EXPECT_EQ(link.IsLoaded(), c.loads) << c.guid;
        std::shared_ptr<Engine::WebRequest> request = link.GetWebRequest();
        EXPECT_EQ(request != nullptr, c.fetched) << c.guid;
        if (request) {
            // The synchronous get returns a finished request, so its text can be read straight
            // away.
            EXPECT_TRUE(request->isDone());
            EXPECT_EQ(request->text(), "theme");
        }
        // For these links Unload reports whether there was something to drop, so it matches the
        // loads column. A template is different, as UnloadForgetsWhatWasLoaded shows.
        EXPECT_EQ(link.Unload(), c.loads) << c.guid;
        EXPECT_FALSE(link.IsLoaded()) << c.guid;
    }
}

TEST_F(AssetLinkTest, AnAsynchronousResourceLoadCallsEveryCallerBackOnce) {
    AssetLink link = Link("click");
    std::vector<std::string> calls;
    // IsLoaded is recorded inside the callback: "first 1" means the link already counted as loaded
    // when the callback ran, while "first 0" would mean it ran too early.
    link.LoadAsync([&] { calls.push_back("first " + std::to_string(link.IsLoaded())); });
    EXPECT_FALSE(link.IsLoaded());
    // A second call while the load runs joins it.
    link.GetAssetAsync([&](const Engine::AnyAsset& asset) { calls.push_back("second " + TextOf(asset)); });
    // A null callback is allowed while a load is running and adds no entry to the list.
    link.LoadAsync(nullptr);
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    // One frame finishes the load, and the callbacks run in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second click"}));
    EXPECT_TRUE(link.IsLoaded());

    // Loaded: the callbacks run at once.
    link.LoadAsync([&] { calls.push_back("third"); });
    link.GetAssetAsync([&](const Engine::AnyAsset& asset) { calls.push_back("fourth " + TextOf(asset)); });
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "third");
    EXPECT_EQ(calls[3], "fourth click");
    // The extra frames would expose a callback that was run at once and also left waiting for the
    // frame loop.
    StepFrames(3);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AssetLinkTest, ALinkThatCannotLoadCallsBackAtOnceWithNothing) {
    // The first GUID has a path outside both folders and the second has no path at all, so neither
    // gives the link anything to start.
    for (const std::string guid : {"logo", "nobody"}) {
        AssetLink link = Link(guid);
        // A callback adds 1 when it gets nothing and 10 when it gets a result. Four calls with
        // nothing make 4; one unexpected result would make 13, and a missing call would make 3.
        int loadCalls = 0, assetCalls = 0, instanceCalls = 0, requestCalls = 0;
        link.LoadAsync([&] { ++loadCalls; });
        link.GetAssetAsync([&](const Engine::AnyAsset& asset) { assetCalls += asset ? 10 : 1; });
        link.GetInstanceAsync([&](Engine::GameObject* copy) { instanceCalls += copy ? 10 : 1; });
        link.GetWebRequestAsync(
            [&](const std::shared_ptr<Engine::WebRequest>& r) { requestCalls += r ? 10 : 1; });
        // Checked before any frame is stepped, so the four callbacks must have run inside the
        // calls themselves. The same sum after two frames shows that none of them runs twice.
        EXPECT_EQ(loadCalls + assetCalls + instanceCalls + requestCalls, 4) << guid;
        StepFrames(2);
        EXPECT_EQ(loadCalls + assetCalls + instanceCalls + requestCalls, 4) << guid;
    }
}

TEST_F(AssetLinkTest, AMissingResourceLoadsAsNothing) {
    // Unlike logo, this GUID has a valid resource path, and the failure comes from the file that
    // is not there. The callback must still run, once and with an empty asset.
    AssetLink link = Link("gone");
    int calls = 0;
    link.GetAssetAsync([&](const Engine::AnyAsset& asset) { calls += asset ? 10 : 1; });
    StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(link.IsLoaded());
}

TEST_F(AssetLinkTest, AStreamingLinkIsLoadedFromTheStartOfItsFetch) {
    AssetLink link = Link("theme");
    std::vector<std::string> seen;
    // The callback records "<unfinished>" for a request that is missing or still running, so the
    // expected "theme" entries prove that both callers waited for the end of the fetch.
    link.GetWebRequestAsync([&](const std::shared_ptr<Engine::WebRequest>& request) {
        seen.push_back(request && request->isDone() ? request->text() : "<unfinished>");
    });
    // For a streaming link, loaded means that it holds a request, even one still under way.
    // Callers who need the content must wait for the callback or use the synchronous get.
    EXPECT_TRUE(link.IsLoaded());
    // Joins the fetch rather than answering the unfinished request.
    link.GetWebRequestAsync([&](const std::shared_ptr<Engine::WebRequest>& request) {
        seen.push_back(request && request->isDone() ? request->text() : "<unfinished>");
    });
    // The fetch ends on its own thread, so the number of frames it takes is not fixed and the test
    // steps until both callbacks have come.
    ASSERT_TRUE(StepUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"theme", "theme"}));
    EXPECT_TRUE(link.IsLoaded());
    EXPECT_EQ(link.GetWebRequest()->text(), "theme");
    EXPECT_FALSE(link.GetAsset()) << "a streaming link holds no asset";
    StepFrames(3);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AssetLinkTest, AFailedFetchLeavesTheLinkUnloaded) {
    AssetLink link = Link("lost");
    std::vector<std::string> seen;
    link.GetWebRequestAsync([&](const std::shared_ptr<Engine::WebRequest>& request) {
        seen.push_back(request ? "request" : "none");
    });
    // The link counts as loaded while the fetch runs, though it is going to fail. After the
    // failure it drops the request, so the same question is answered with false.
    EXPECT_TRUE(link.IsLoaded());
    ASSERT_TRUE(StepUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"none"});
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(link.GetWebRequest());
}

TEST_F(AssetLinkTest, ASynchronousGetWaitsForTheFetchUnderWay) {
    AssetLink link = Link("theme");
    int calls = 0;
    link.LoadAsync([&] { ++calls; });
    // Blocks until the fetch started by LoadAsync is done instead of handing out an unfinished
    // request.
    std::shared_ptr<Engine::WebRequest> request = link.GetWebRequest();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "theme");
    // The waiting callback still runs exactly once: in the frame loop, or already while the
    // synchronous get waited and drained the main thread's work.
    EXPECT_LE(calls, 1);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    StepFrames(2);
    EXPECT_EQ(calls, 1);
    // The same pointer comes back, so a later get reuses the finished request and fetches nothing
    // again.
    EXPECT_EQ(link.GetWebRequest(), request);
}

TEST_F(AssetLinkTest, UnloadForgetsWhatWasLoaded) {
    AssetLink click = Link("click");
    // This handle is kept past the unload so that it can be compared with the second asset. Both
    // come from the same file, so a difference means a new object.
    Engine::AnyAsset first = click.GetAsset();
    ASSERT_TRUE(first);
    EXPECT_TRUE(click.Unload());
    EXPECT_FALSE(click.IsLoaded());
    EXPECT_FALSE(click.Unload()) << "nothing left to unload";
    Engine::AnyAsset second = click.GetAsset();
    EXPECT_EQ(TextOf(second), "click");
    EXPECT_FALSE(second == first) << "the store read the file again";

    // A template stays in the store: false, but the link forgets it all the same.
    Engine::Templates::Register("Sounds/Whoosh", [](Engine::GameObject&) {});
    // Built from a path because the GUID map has no entry for the template.
    AssetLink whoosh("Assets/Resources/Sounds/Whoosh.prefab");
    EXPECT_TRUE(whoosh.GetAsset().Is<Engine::Template>());
    EXPECT_FALSE(whoosh.Unload());
    EXPECT_FALSE(whoosh.IsLoaded());

    AssetLink theme = Link("theme");
    // The test's own pointer keeps the request object alive after the unload, so its emptied text
    // can be checked.
    std::shared_ptr<Engine::WebRequest> request = theme.GetWebRequest();
    ASSERT_TRUE(request);
    EXPECT_TRUE(theme.Unload());
    EXPECT_FALSE(theme.IsLoaded());
    EXPECT_TRUE(request->text().empty()) << "the request was disposed";

    AssetLink tap = Link("tap");
    tap.Load();
    // Dispose must leave the link unloaded, just as Unload does.
    tap.Dispose();
    EXPECT_FALSE(tap.IsLoaded());
}

TEST_F(AssetLinkTest, UnloadDuringAnAsynchronousLoadDropsItsResultButStillCallsBack) {
    for (const std::string guid : {"click", "theme"}) {
        AssetLink link = Link(guid);
        std::vector<std::string> seen;
        link.GetAssetAsync([&](const Engine::AnyAsset& asset) { seen.push_back(asset ? "asset" : "none"); });
        // Comes before any frame is stepped, so the load is still waiting. The caller is still
        // owed its one callback, which now gets an empty asset even though the file exists.
        link.Unload();
        EXPECT_FALSE(link.IsLoaded()) << guid;
        ASSERT_TRUE(StepUntil([&] { return !seen.empty(); })) << guid;
        // Two more frames give a late result the chance to bring a second callback or to mark the
        // link as loaded again. Neither may happen.
        StepFrames(2);
        EXPECT_EQ(seen, std::vector<std::string>{"none"}) << guid;
        EXPECT_FALSE(link.IsLoaded()) << guid;

        // The link loads again afterwards.
        bool loaded = false;
        // The flag takes the value of IsLoaded inside the callback, so a callback that ran without
        // a loaded link would leave it false and the wait below would fail.
        link.LoadAsync([&] { loaded = link.IsLoaded(); });
        ASSERT_TRUE(StepUntil([&] { return loaded; })) << guid;
    }
}

TEST_F(AssetLinkTest, ALoadAbandonedWithItsRunnerDoesNotHoldTheLinkUp) {
    for (const std::string guid : {"click", "theme"}) {
        AssetLink link = Link(guid);
        int calls = 0;
        // The callback holds the link itself: dropping it must not keep the two alive.
        link.GetAssetAsync([&calls, link](const Engine::AnyAsset&) { ++calls; });
        // Ends the run while the load is pending. Its callback is dropped without being called,
        // unlike after Unload, where the caller still hears back.
        Engine::Player::Reset();
        EXPECT_EQ(calls, 0) << guid;
        EXPECT_FALSE(link.IsLoaded()) << guid;

        bool loaded = false;
        // This must start a new load. Joining the abandoned one would wait for a callback that
        // never comes.
        link.LoadAsync([&] { loaded = link.IsLoaded(); });
        ASSERT_TRUE(StepUntil([&] { return loaded; })) << guid;
        EXPECT_EQ(calls, 0) << guid;
    }
}

TEST_F(AssetLinkTest, ADestroyedAssetCountsAsNotLoaded) {
    auto clip = Engine::AudioClip::Create("Click", 0.5f);
    // The clip takes the resource path that Click.txt also has, and the link gets the clip, not
    // the text from the file.
    Engine::Resources::Add("Sounds/Click", clip);
    AssetLink link = Link("click");
    EXPECT_EQ(link.GetAsset().As<Engine::AudioClip>(), clip);
    Engine::Object::Destroy(clip.get());
    // The link notices that the object it holds was destroyed, without an Unload. The next get is
    // empty too and does not fall back to Click.txt.
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(link.GetAsset());
}

TEST_F(AssetLinkTest, InstancesAreNewCopiesOfATemplate) {
    Engine::Templates::Register("Sounds/Whoosh", [](Engine::GameObject&) {});
    AssetLink whoosh("Assets/Resources/Sounds/Whoosh.prefab");
    Engine::GameObject* first = whoosh.GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Whoosh(Clone)");
    Engine::GameObject* second = nullptr;
    // The template is already loaded by the first get, so the callback runs inside this call and
    // the copy can be checked without stepping a frame.
    whoosh.GetInstanceAsync([&](Engine::GameObject* copy) { second = copy; });
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    // A text has no copy.
    EXPECT_EQ(Link("click").GetInstance(), nullptr);
    EXPECT_TRUE(log().ContainsError("only templates and scene objects can be copied"));
    // A streaming link has a request and no asset, so there is nothing to copy.
    EXPECT_EQ(Link("theme").GetInstance(), nullptr);
}

TEST_F(AssetLinkTest, CopiesAreTheSameLink) {
    AssetLink link = Link("click");
    AssetLink copy = link;
    // Loading through the copy shows up in the original, and unloading the original shows up in
    // the copy: both refer to one shared state. Copy returns the very same link, as the address
    // check shows.
    copy.Load();
    EXPECT_TRUE(link.IsLoaded());
    EXPECT_EQ(&link.Copy(), &link);
    link.Unload();
    EXPECT_FALSE(copy.IsLoaded());
}

TEST_F(AssetLinkTest, AMalformedGuidMapLeavesEveryLinkEmpty) {
    // The closing brace is missing, so even the complete entry for click is not used: a text that
    // fails to parse gives no entries at all.
    WriteGuids(R"({"click": "Assets/Resources/Sounds/Click.txt")");
    AssetLink link = Link("click");
    EXPECT_FALSE(link.IsAssetExists());
    EXPECT_EQ(link.Name(), "");
    EXPECT_FALSE(link.GetAsset());
    int calls = 0;
    link.GetAssetAsync([&](const Engine::AnyAsset& asset) { calls += asset ? 10 : 1; });
    // With no path the link has nothing to load, so the callback comes at once, without a frame.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log().ContainsError("is not a JSON object of texts"));
}

}  // namespace
}  // namespace AssetLinkTests
