/*
 * Checks how scenes are loaded, replaced, added and unloaded, and in which order their objects'
 * hooks run. The fixture registers two builders, Main and Room, which make a root with one child
 * and a Recorder on the root. A load takes effect while StepFrames runs a frame, so the tests
 * request, step, and then look at names, handles or events. Recorders append to the shared list
 * behind HookLines, which is cleared before each test because its exact order is compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Testing::HookLines;
using Testing::Recorder;
using ::testing::ElementsAre;

std::vector<std::string> RootNames(Scene scene) {
    std::vector<std::string> names;
    for (GameObject* go : scene.GetRootGameObjects()) names.push_back(go->name());
    return names;
}

std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (Scene scene : SceneManager::GetLoadedScenes()) names.push_back(scene.name());
    return names;
}

class SceneTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HookLines().clear();
        for (const char* name : {"Main", "Room"}) {
            // The builder runs later, at load time, and owns a std::string copy of the name, which
            // also lets it join the name with a suffix.
            SceneManager::RegisterScene(name, [name = std::string(name)](Scene) {
                auto* root = GameObject::Create(name + "Root");
                GameObject::Create(name + "Child", root->transform());
                root->AddComponent<Recorder>()->label = name;
            });
        }
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::LoadScene("Main");
    StepFrames(1);
    auto* kept = GameObject::Create("Kept");
    // Kept is created in Main, the active scene, and would be destroyed with it if it were not
    // moved to the persistent scene first.
    Object::DontDestroyOnLoad(kept);
    Ref<GameObject> mainRoot = GameObject::Find("MainRoot");
    ASSERT_TRUE(mainRoot);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");

    std::vector<std::string> events;
    // The handlers are added after Main has loaded, so the list holds just the events of the
    // switch to Room.
    SceneManager::sceneUnloaded.Add([&](Scene s) { events.push_back("unloaded " + s.name()); });
    SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
    SceneManager::LoadScene("Room");
    StepFrames(1);

    // A Ref turns false once its object is destroyed, so this shows that Main's root is gone and
    // not merely unlisted.
    EXPECT_FALSE(mainRoot);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("RoomRoot/RoomChild"), nullptr);
    EXPECT_THAT(LoadedNames(), ElementsAre("Room"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room");
    EXPECT_THAT(RootNames(SceneManager::PersistentScene()), ElementsAre("Kept"));
    EXPECT_THAT(events, ElementsAre("unloaded Main", "loaded Room"));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndListsRootsPerScene) {
    SceneManager::LoadScene("Main");
    StepFrames(1);
    SceneManager::LoadScene("Room", LoadSceneMode::Additive);
    StepFrames(1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Main", "Room"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_THAT(RootNames(SceneManager::GetSceneByName("Room")), ElementsAre("RoomRoot"));
    // Main is still active, so an object created outside a builder lands there, although Room was
    // loaded last.
    auto* fresh = GameObject::Create("Fresh");
    EXPECT_EQ(fresh->scene().name(), "Main");
    EXPECT_EQ(GameObject::Find("RoomRoot")->scene().name(), "Room");
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);
}

// All create hooks wait for the builder to return, all enable hooks wait for the create hooks, and
// sceneLoaded falls between enable and start. Two frames give one round of update and late lines,
// so the frame that performs the load does not update the new objects.
TEST_F(SceneTest, TheBuiltSceneWakesUpAfterItsBuilderAndStartsBeforeItsFirstUpdate) {
    SceneManager::RegisterScene("Ordered", [](Scene) {
        auto* a = GameObject::Create("A");
        a->AddComponent<Recorder>();
        auto* b = GameObject::Create("B", a->transform());
        b->AddComponent<Recorder>();
        HookLines().push_back("builder done");
    });
    SceneManager::sceneLoaded.Add([](Scene, LoadSceneMode) { HookLines().push_back("loaded"); });
    SceneManager::LoadScene("Ordered");
    StepFrames(2);
    EXPECT_THAT(HookLines(), ElementsAre("builder done", "A:create", "B:create", "A:enable", "B:enable", "loaded",
                                         "A:start", "B:start", "A:update", "B:update", "A:late", "B:late"));
}

TEST_F(SceneTest, AnObjectKeptAcrossLoadsByItsCreationHookDuringTheBuildStillWakesUp) {
    SceneManager::RegisterScene("Keeping", [](Scene) {
        auto* kept = GameObject::Create("Kept");
        // Child's recorder is added before Kept's and its create line comes first, while the later
        // hooks run parent first.
        GameObject::Create("Child", kept->transform())->AddComponent<Recorder>()->label = "Child";
        auto* keeper = kept->AddComponent<Recorder>();
        keeper->label = "Kept";
        // Moves the object out of the scene being built while that scene is waking up. It and its
        // child must still get each later hook once.
        keeper->onCreate = [](Recorder& self) { Object::DontDestroyOnLoad(self.gameObject()); };
    });
    SceneManager::LoadScene("Keeping");
    StepFrames(2);
    Ref<GameObject> kept = GameObject::Find("Kept");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->scene() == SceneManager::PersistentScene());
    EXPECT_THAT(HookLines(), ElementsAre("Child:create", "Kept:create", "Kept:enable", "Child:enable", "Kept:start",
                                         "Child:start", "Kept:update", "Child:update", "Kept:late", "Child:late"));
}

TEST_F(SceneTest, AsyncLoadIsDoneOnALaterFrameAndCanBeAwaited) {
    SceneManager::LoadScene("Main");
    StepFrames(1);
    // Frame 1 loads Main, frame 2 runs onUpdate and starts the additive load, and frame 3 finishes
    // it and calls back, hence doneFrame 3.
    std::shared_ptr<AsyncOperation> op;
    int doneFrame = 0;
    auto* holder = GameObject::Find("MainRoot")->GetComponent<Recorder>();
    holder->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        op = SceneManager::LoadSceneAsync("Room", LoadSceneMode::Additive);
        op->OnCompleted([&](AsyncOperation&) { doneFrame = Time::frameCount(); });
    };
    StepFrames(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("RoomRoot"), nullptr);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(doneFrame, 3);
    EXPECT_NE(GameObject::Find("RoomRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadWaitsWhileActivationIsHeld) {
    auto op = SceneManager::LoadSceneAsync("Main");
    op->SetAllowSceneActivation(false);
    // Three frames would be enough to finish the load, but with activation held it stays at 0.9
    // until it is let go.
    StepFrames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

TEST_F(SceneTest, BadRequestsAreLoggedAndAnswerNone) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log().ContainsError("Nowhere"));
    SceneManager::LoadScene("Main");
    StepFrames(1);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Main"), nullptr);  // the last loaded scene
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Room"), nullptr);  // not loaded
    // One error for each refused request: an unknown scene, the last loaded scene, and a scene
    // that is registered but not loaded.
    EXPECT_EQ(log().Count(LogType::Error), 3u);
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjectsAndMovesTheActiveScene) {
    SceneManager::LoadScene("Room");
    // Both requests are carried out in order within one frame: Room comes first and Main joins it.
    // Unloading Room then leaves Main to be the active scene.
    SceneManager::LoadScene("Main", LoadSceneMode::Additive);
    StepFrames(1);
    Ref<GameObject> room = GameObject::Find("RoomRoot");
    auto op = SceneManager::UnloadSceneAsync("Room");
    ASSERT_TRUE(op);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(room);
    EXPECT_THAT(LoadedNames(), ElementsAre("Main"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(SceneTest, ReleaseOfUnusedAssetsIsAnOperationLoggedInOrderWithTheCollector) {
    int released = 0;
    int listener = Memory::AddReleaseListener([&] { ++released; });
    // The operation finishes in the next frame, so its done line lands after the immediate
    // GC.Collect and before the later WaitForPendingFinalizers.
    auto op = Memory::UnloadUnusedAssets();
    GC::Collect();
    EXPECT_FALSE(op->isDone());
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    GC::WaitForPendingFinalizers();
    EXPECT_EQ(released, 1);
    EXPECT_THAT(Memory::Log(), ElementsAre("UnloadUnusedAssets", "GC.Collect", "UnloadUnusedAssets done",
                                           "GC.WaitForPendingFinalizers"));
    // The listener writes to a local by reference, so it has to be removed before the test
    // returns.
    Memory::RemoveReleaseListener(listener);
}

TEST_F(SceneTest, BeforeFirstSceneLoadRunsOnceBeforeTheFirstBuilder) {
    SceneManager::AddBeforeFirstSceneLoad([] { HookLines().push_back("before first"); });
    SceneManager::RegisterScene("Mark", [](Scene) { HookLines().push_back("built"); });
    SceneManager::LoadScene("Mark");
    StepFrames(1);
    // Loading the same scene again runs its builder a second time, but not the callback that
    // precedes the first load.
    SceneManager::LoadScene("Mark");
    StepFrames(1);
    EXPECT_THAT(HookLines(), ElementsAre("before first", "built", "built"));
}

}  // namespace
