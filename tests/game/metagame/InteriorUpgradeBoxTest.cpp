/*
 * Opens the interior upgrade box for a given level and checks which object it shows, how that
 * object is fitted, and how the box closes. A test first registers the object's template with a
 * mesh of chosen corners, then calls Show, which passes a callback that counts closings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/metagame/InteriorObjectAsset.h"
#include "game/metagame/InteriorUpgradeBox.h"
#include "game/metagame/MetagameTemplates.h"
#include "tests/game/metagame/MetagameSceneFixture.h"

namespace {

// The upgrade box over a catalogue whose grade-1 object has a mesh of the given corners.
class InteriorUpgradeBoxTest : public Testing::MetagameSceneFixture {
protected:
    void SetUp() override {
        // Filled before the base SetUp runs, so the scene is set up with these two grades.
        interiors = {{"small", "Counter", 0}, {"shown", "Counter", 1}};
        MetagameSceneFixture::SetUp();
        Code::MetagameTemplates::Register();
        UseBoxes({Code::MetagameTemplates::kInteriorUpgradeBox});
    }
    void MeshOfShown(std::vector<Engine::Vector3> corners) {
        // The corners are captured by value because the builder runs later, when the template is
        // instantiated. Call this before Show.
        Engine::Templates::Register("Test/Interior/shown", [corners](Engine::GameObject& root) {
            root.AddComponent<Code::InteriorObjectAsset>();
            auto mesh = std::make_shared<Engine::Mesh>();
            mesh->SetVertices(corners);
            Engine::GameObject::Create("Body", root.transform())->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        });
    }
    Code::InteriorUpgradeBox* Show(int level, int& closed) {
        return env->UI->Messages->ShowInteriorUpgradeBox(level, System::Action<>([&closed] { ++closed; }));
    }
};

TEST_F(InteriorUpgradeBoxTest, TheNewestObjectIsFittedIntoAUnitCubeAroundTheRoot) {
    // The longest side is 4, so the scale is 1/4 = 0.25. The centre (2, 1, 0.5) shrinks to (0.5,
    // 0.25, 0.125), and the object moves back by that much.
    MeshOfShown({{0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 1.0f}});
    int closed = 0;
    Code::InteriorUpgradeBox* box = Show(1, closed);
    ASSERT_NE(box, nullptr);
    Engine::GameObject* shown = box->InteriorObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "shown(Clone)");
    EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(shown->transform()->localPosition().x, -0.5f);
    EXPECT_FLOAT_EQ(shown->transform()->localPosition().y, -0.25f);
}

TEST_F(InteriorUpgradeBoxTest, AMeshOfNoSizeIsNotScaled) {
    // A single corner has a size of zero, which cannot be divided by, so the scale has to stay 1.
    MeshOfShown({{1.0f, 1.0f, 1.0f}});
    int closed = 0;
    Code::InteriorUpgradeBox* box = Show(1, closed);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->InteriorObject(), nullptr);
    EXPECT_EQ(box->InteriorObject()->transform()->localScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(InteriorUpgradeBoxTest, ItClosesItselfAfterItsDelayOrOnATapAndRunsOnCloseOnce) {
    MeshOfShown({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    int closed = 0;
    Engine::Ref<Code::InteriorUpgradeBox> box(Show(1, closed));
    ASSERT_TRUE(box);
    Run(2.0f);
    EXPECT_EQ(closed, 0);
    EXPECT_FLOAT_EQ(box->objectRoot->localScale().x, 1.0f) << "grown in";
    // At 4.5 s the box is still open; a 3 s delay counted from its opening would have closed it.
    Run(2.5f);
    EXPECT_EQ(closed, 0) << "3 s after the show ends, not after it began";
    Run(1.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box);

    int tapped = 0;
    Engine::Ref<Code::InteriorUpgradeBox> second(Show(1, tapped));
    Run(1.0f);
    ASSERT_TRUE(second && second->fullscreenButton->interactable());
    Tap(second->fullscreenButton);
    Tap(second->fullscreenButton);
    // Only 2 s have passed since opening, so the tap closed the box and not the delay.
    Run(1.0f);
    EXPECT_EQ(tapped, 1);
    EXPECT_FALSE(second);
}

TEST_F(InteriorUpgradeBoxTest, BelowEveryGradeItShowsNothing) {
    int closed = 0;
    // Level -1 lies below grades 0 and 1: the box still opens, but without an object.
    Code::InteriorUpgradeBox* box = Show(-1, closed);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->InteriorObject(), nullptr);
}

}  // namespace
