/*
 * Tests a component that makes one object from each template registered under its path, unless an
 * object of that name is already there. Tests register templates first, then either call
 * Instantiate on an idle instantiator or let its method setting trigger the work at creation or at
 * start. The outcome is a list with one slot per template, in which a skipped template leaves an
 * empty slot. Templates, scenes and objects are shared engine state, so the tests that loop over
 * cases reset the player before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/shell/ExtensionsBaseStatics.h"
#include "game/shell/Instantiator.h"
#include "game/shell/StaticContainer.h"
#include "tests/game/shell/StaticTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingSubscriber.h"

namespace {

using namespace Tarv;
using Engine::GameObject;
using Engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Objects of the loaded scenes (the persistent one included) with this name.
int CountNamed(const std::string& name) {
    // Names are compared whole, so "Box" and "Boxes" are not counted as "Box(Clone)".
    int count = 0;
    for (GameObject* object : GameObject::FindObjectsOfType<GameObject>(true))
        if (object->name() == name) ++count;
    return count;
}

class InstantiatorTest : public Testing::EngineFixture {
protected:
    // An instantiator that is told when to work by the caller: method None.
    Instantiator* MakeIdleInstantiator(const std::string& objectName = "Instantiator") {
        auto* instantiator = GameObject::Create(objectName)->AddComponent<Instantiator>();
        // The creation hook has already run by now. Setting None before the first frame keeps the
        // start hook from making anything, which leaves the explicit calls as the sole trigger.
        instantiator->method = Method::None;
        return instantiator;
    }
};

TEST_F(InstantiatorTest, SkipsATemplateWhoseObjectExistsAndMakesNoSecondCopy) {
    struct Case {
        const char* name;
        bool check;
        const char* existing;  // an object made before, or none
        bool existingActive;
        bool setParent;
        bool madeFirst;      // the first instantiation makes the object
        int clonesAfterTwo;  // objects named "Box(Clone)" after two instantiations
    };
    // With the check on, the first copy blocks the second, so an empty scene ends with one clone.
    // A "Box(Clone)" made beforehand also gives one, but that is the earlier object. With the
    // check off each of the two calls adds a copy, which gives two even beside an existing "Box".
    const Case cases[] = {
        {"nothing there", true, nullptr, true, false, true, 1},
        {"nothing there, under the instantiator", true, nullptr, true, true, true, 1},
        {"an object named like the template", true, "Box", true, false, false, 0},
        {"an object named like a copy", true, "Box(Clone)", true, false, false, 1},
        {"an inactive object is not found", true, "Box", false, false, true, 1},
        {"another name", true, "Boxes", true, false, true, 1},
        {"no check", false, nullptr, true, false, true, 2},
        {"no check, an object named like the template", false, "Box", true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a clone from the previous case would be found by the check and change
        // this case's result. The template is registered anew after it.
        Engine::Player::Reset();
        Engine::Templates::Register("SystemInstantiator/Box", [](GameObject&) {});
        if (c.existing) GameObject::Create(c.existing)->SetActive(c.existingActive);
        Instantiator* instantiator = MakeIdleInstantiator();
        instantiator->check = c.check;
        instantiator->setParent = c.setParent;

        instantiator->Instantiate();
        ASSERT_TRUE(instantiator->Instantiated);
        ASSERT_EQ(instantiator->Instantiated->size(), 1u);
        // The handle is copied out before the second call to Instantiate, which may replace the
        // list. A skipped template shows as an empty handle.
        const Ref<GameObject> made = (*instantiator->Instantiated)[0];
        EXPECT_EQ(static_cast<bool>(made), c.madeFirst);
        if (made) {
            EXPECT_EQ(made->name(), "Box(Clone)");
            Engine::Transform* expectedParent = c.setParent ? instantiator->transform() : nullptr;
            EXPECT_EQ(made->transform()->parent(), expectedParent);
        }
        // The template is listed even when its object was skipped, so this holds for every case.
        ASSERT_EQ(instantiator->resources.size(), 1u);
        EXPECT_EQ(instantiator->resources[0]->path(), "SystemInstantiator/Box");

        instantiator->Instantiate();
        EXPECT_EQ(CountNamed("Box(Clone)"), c.clonesAfterTwo);
    }
}

TEST_F(InstantiatorTest, SlotsFollowTheStoreOrderAndSkippedTemplatesLeaveTheirSlotEmpty) {
    // The paths are registered out of order, one lies a level deeper and one lies outside the
    // instantiator's path.
    for (const char* path : {"SystemInstantiator/Files", "SystemInstantiator/Analytics",
                             "SystemInstantiator/Sub/Deep", "Elsewhere/Other"})
        Engine::Templates::Register(path, [](GameObject&) {});
    // This blocks the template at Sub/Deep: the check compares the last part of the path, not the
    // whole of it.
    GameObject::Create("Deep(Clone)");
    Instantiator* instantiator = MakeIdleInstantiator();
    instantiator->Instantiate();

    std::vector<std::string> made;
    for (const Ref<GameObject>& object : *instantiator->Instantiated)
        made.push_back(object ? object->name() : "-");
    // The slots follow the sorted paths, not the order of registration: Analytics, Files, then
    // Sub/Deep, whose slot is empty.
    EXPECT_THAT(made, ElementsAre("Analytics(Clone)", "Files(Clone)", "-"));
    EXPECT_EQ(CountNamed("Other(Clone)"), 0);
}

TEST_F(InstantiatorTest, TheConsoleTemplateIsMadeOnlyInAConsoleBuild) {
    Engine::Templates::Register("SystemInstantiator/CheatController", [](GameObject&) {});
    Engine::Templates::Register("SystemInstantiator/Files", [](GameObject&) {});
    Instantiator* instantiator = MakeIdleInstantiator();
    instantiator->Instantiate();
    // There are two slots in either build. Leaving out the console object empties its slot and
    // does not shift the ones behind it.
    ASSERT_EQ(instantiator->Instantiated->size(), 2u);
#ifdef CREAMLINE_CHEATS
    EXPECT_TRUE((*instantiator->Instantiated)[0]);
#else
    EXPECT_FALSE((*instantiator->Instantiated)[0]);
    EXPECT_EQ(CountNamed("CheatController(Clone)"), 0);
#endif
    EXPECT_TRUE((*instantiator->Instantiated)[1]);
}

TEST_F(InstantiatorTest, TheMethodSaysWhenTheObjectsAreMade) {
    struct Case {
        Method method;
        bool madeAtCreation;
        bool madeAfterAFrame;
    };
    const Case cases[] = {
        {Method::Created, true, true},
        {Method::Started, false, true},
        {Method::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        Engine::Player::Reset();
        Engine::Templates::Register("SystemInstantiator/Box", [](GameObject&) {});
        // Built by a template so the method is set before the creation hook runs.
        Engine::Templates::Register("Holder", [method = c.method](GameObject& root) {
            root.AddComponent<Instantiator>()->method = method;
        });
        // Instantiate runs the creation hook before it returns, so Created already shows its box
        // here, while Started needs the frame stepped below.
        GameObject* holder = Engine::Object::Instantiate(*Engine::Templates::Find("Holder"));
        EXPECT_EQ(CountNamed("Box(Clone)"), c.madeAtCreation ? 1 : 0);
        StepFrames(1);
        EXPECT_EQ(CountNamed("Box(Clone)"), c.madeAfterAFrame ? 1 : 0);
        // With None the list itself stays unset, which is different from a list with empty slots.
        EXPECT_EQ(static_cast<bool>(holder->GetComponent<Instantiator>()->Instantiated), c.madeAfterAFrame);
    }
}

TEST_F(InstantiatorTest, ReloadingTheMainSceneLeavesOneObjectPerTemplateAndKeepsTheFirstStatics) {
    Engine::Templates::Register("SystemInstantiator/Files", [](GameObject& root) {
        root.AddComponent<Testing::NumberedStatic<StaticType::Files>>();
    });
    Engine::Templates::Register("SystemInstantiator/Localization",
                                [](GameObject& root) { root.AddComponent<Testing::OneKeyLocalization>(); });
    // Each load builds a new instantiator with its default settings, as a real scene would, so the
    // check is what prevents doubles.
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene) {
        GameObject::Create("SystemInstantiator")->AddComponent<Instantiator>();
    });
    Engine::SceneManager::LoadScene("Main");
    StepFrames(2);
    // The handles taken after the first load are the reference: the same two objects have to
    // answer after the reloads.
    const Ref<StaticBehaviour> files = StaticContainer::Get(StaticType::Files);
    const Ref<StaticBehaviour> localization = StaticContainer::Get(StaticType::Localization);
    ASSERT_TRUE(files);
    ASSERT_TRUE(localization);

    for (int reload = 0; reload < 2; ++reload) {
        Engine::SceneManager::LoadScene("Main");
        StepFrames(2);
    }
    EXPECT_EQ(CountNamed("Files(Clone)"), 1);
    EXPECT_EQ(CountNamed("Localization(Clone)"), 1);
    // Comparing identity matters here. A count of one would also hold if a reload had destroyed
    // the first static and made another.
    EXPECT_EQ(StaticContainer::Get(StaticType::Files), files.Get());
    EXPECT_EQ(StaticContainer::Get(StaticType::Localization), localization.Get());
    // The instantiator is looked up again because the reload replaced it. Its slots are empty
    // since both clones outlived the scene change.
    auto* instantiator = GameObject::Find("SystemInstantiator")->GetComponent<Instantiator>();
    ASSERT_TRUE(instantiator->Instantiated);
    EXPECT_FALSE((*instantiator->Instantiated)[0]);
    EXPECT_FALSE((*instantiator->Instantiated)[1]);
}

TEST_F(InstantiatorTest, InstantiateAllAnswersEachSlotsComponentAndReportsObjectsWithoutOne) {
    Engine::Templates::Register("SystemInstantiator/A",
                                [](GameObject& root) { root.AddComponent<Testing::RecordingSubscriber>(); });
    Engine::Templates::Register("SystemInstantiator/B", [](GameObject&) {});
    Engine::Templates::Register("SystemInstantiator/C", [](GameObject&) {});
    // This object makes the check skip template C, so the three templates cover a component found,
    // a component lacking and no object at all.
    GameObject::Create("C");
    Instantiator* instantiator = MakeIdleInstantiator();

    std::vector<Ref<Testing::RecordingSubscriber>> found =
        instantiator->InstantiateAll<Testing::RecordingSubscriber>();
    ASSERT_EQ(found.size(), 3u);
    ASSERT_TRUE(found[0]);
    EXPECT_EQ(found[0]->gameObject()->name(), "A(Clone)");
    // Slots B and C are both empty, for different reasons: B was made without the component, C was
    // never made. Only B is worth a log line.
    EXPECT_FALSE(found[1]);
    EXPECT_FALSE(found[2]);
    EXPECT_TRUE(log().Contains(Engine::LogType::Log,
                               "Instantiated object 'B(Clone)' has not component 'RecordingSubscriber'"));
    EXPECT_EQ(log().Count(Engine::LogType::Log), 1u) << "the skipped template is not reported";
}

TEST_F(InstantiatorTest, DestroyAllTakesAwayWhatItMadeAndItself) {
    Engine::Templates::Register("SystemInstantiator/Files", [](GameObject& root) {
        root.AddComponent<Testing::NumberedStatic<StaticType::Files>>();
    });
    Instantiator* instantiator = MakeIdleInstantiator();
    instantiator->Instantiate();
    ASSERT_TRUE(ExtensionsBase::Exists(StaticType::Files));
    // A handle turns false once its component is destroyed, whereas the raw pointer must not be
    // used after DestroyAll.
    const Ref<Instantiator> handle(instantiator);
    // Earlier memory calls are dropped, so the log compared below holds just what DestroyAll asked
    // for.
    Engine::Memory::ClearLog();

    instantiator->DestroyAll();
    // No frame is stepped before these checks, so the component and the objects it made must be
    // gone when the call returns.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ExtensionsBase::Exists(StaticType::Files));
    EXPECT_TRUE(GameObject::Find("Instantiator")) << "only the component goes";
    EXPECT_THAT(Engine::Memory::Log(), ElementsAre("UnloadUnusedAssets"));
}

TEST_F(InstantiatorTest, CreateMakesTheObjectsUnderTheGivenObjectWhenItStarts) {
    Engine::Templates::Register("Statics/Files", [](GameObject&) {});
    GameObject* holder = GameObject::Create("Holder");
    // Create only sets up the component: its path and parent flag are readable at once, but the
    // objects wait for the start hook in the next frame.
    Instantiator* instantiator = Instantiator::Create(holder, "Statics");
    ASSERT_NE(instantiator, nullptr);
    EXPECT_EQ(instantiator->path, "Statics");
    EXPECT_TRUE(instantiator->setParent);
    EXPECT_EQ(CountNamed("Files(Clone)"), 0);
    StepFrames(1);
    ASSERT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(), "Files(Clone)");

    // Without an object to sit on, no component is made. The caller gets null and one error is
    // logged.
    EXPECT_EQ(Instantiator::Create(nullptr, "Statics"), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
}

TEST_F(InstantiatorTest, ATemplateThatDestroysTheInstantiatorStopsTheRestSafely) {
    // A sorts before B, so its creation hook runs while the instantiator is still in the middle of
    // its list.
    Engine::Templates::Register("SystemInstantiator/A", [](GameObject& root) {
        struct Wrecker : Engine::Component {
            void OnCreate() override {
                Engine::Component::OnCreate();
                // The immediate form is needed: the instantiator has to be gone before the hook
                // returns to its loop, which must then stop without touching its own members or
                // making B.
                Engine::Object::DestroyImmediate(GameObject::Find("Instantiator"));
            }
        };
        root.AddComponent<Wrecker>();
    });
    Engine::Templates::Register("SystemInstantiator/B", [](GameObject&) {});
    // The returned pointer is not kept, as it no longer points to a living component after this
    // call.
    MakeIdleInstantiator()->Instantiate();
    EXPECT_EQ(CountNamed("A(Clone)"), 1);
    EXPECT_EQ(CountNamed("B(Clone)"), 0);
}

TEST_F(InstantiatorTest, DescribesItselfByItsObjectName) {
    Instantiator* instantiator = MakeIdleInstantiator("Maker");
    EXPECT_EQ(instantiator->Description(), "[Instantiator] Maker");
    // Setting the description renames the object itself; the bracketed type is added only when the
    // description is read.
    instantiator->SetDescription("Renamed");
    EXPECT_EQ(instantiator->gameObject()->name(), "Renamed");
}

}  // namespace
