/*
 * Builds the toppings that fall onto a cream surface and checks where and when each piece lands.
 * SetUp registers a small topping catalogue, a main-piece template and the surface; Wear then
 * chooses the topping in the inventory, and Make calls Create, which reads that choice, so Wear
 * has to come first. Small pieces take surface points in the upper third and start one after
 * another, with the main piece after them. Stepped frames advance the piece timers. When one kind
 * of piece cannot be made the other may still come, and the out parameter tells the caller whether
 * small pieces were made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/ConfitureFallingPieces.h"
#include "game/gameplay/DelitiousSmallPiece.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/MeshSurfacePoints.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;
using Engine::Vector3;

// A catalogue of two toppings: "choco" whose piece sits on a child, and "bare" with no piece;
// one main-piece template "Test/Cherry"; a cream surface of four rows of four points over x and
// y in 0..2, two rows in its upper third.
class ConfitureFallingPiecesTest : public Testing::StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        MakeFacade();
        Testing::RegisterContentLibrary(config->GetContentLibraryPath(),
                                        {{"/Jams/choco", "choco", AssetType::Confiture, 0},
                                         {"/Jams/bare", "bare", AssetType::Confiture, 1}});
        // Used only to list the catalogue's elements and the resource path of each one's item, so
        // that the assets can be hung on them below.
        const Code::ContentManager paths(config->GetContentLibraryPath());
        for (const auto& element : paths.Library().Elements) {
            Engine::GameObject* object = Engine::GameObject::Create(element.Info.Name);
            // The topping object serves as a source to copy from and is kept inactive; the pieces
            // made from it must nevertheless be active, which the first test checks.
            object->SetActive(false);
            auto* asset = object->AddComponent<Code::ConfitureAsset>();
            asset->Name = element.Info.Name;
            // The piece sits on a child rather than on the asset's own object, so Create has to
            // search below the root to find it.
            if (element.Info.Name == "choco")
                Engine::GameObject::Create("Piece", object->transform())->AddComponent<Code::DelitiousSmallPiece>();
            const std::string path = "Templates/" + element.Info.Name;
            // The shared pointer is built on an empty owner: it points to the component but never
            // deletes it, since the component belongs to its game object.
            Engine::Resources::Add(path, std::shared_ptr<Code::ContentAsset>(std::shared_ptr<void>(), asset));
            // The catalogue item refers to its asset by path, so the path must be the one under
            // which the asset was just added.
            Engine::Resources::Load<Code::ContentItem>(paths.ItemPath(element))->Asset =
                Engine::AssetRef<Code::ContentAsset>(path);
        }
        Code::Env::Create(config);
        Engine::Templates::Register("Test/Cherry", [](Engine::GameObject& root) {
            root.AddComponent<Code::DelitiousSmallPiece>();
        });
        flow.DelitiousMainPieces = {Engine::AssetRef<Engine::Template>("Test/Cherry")};
        flow.MainPieceTargetPosition = {9, 9, 0.25f};
        flow.MainPieceTargetRotation = {0, 0, 30};
        points.MinX = points.MinY = points.MinZ = 0.0f;
        points.MaxX = points.MaxY = 2.0f;
        points.MaxZ = 1.0f;
        // The upper third starts at 0.667 * 2 = 1.334, so the rows at 1.4 and 1.8 qualify. That
        // gives eight points, just enough for eight small pieces without a repeat.
        for (const float y : {0.2f, 0.6f, 1.4f, 1.8f})
            for (int x = 0; x < 4; ++x) points.Points.emplace_back(0.5f * static_cast<float>(x) + 0.25f, y, 0.5f);
        cream = Engine::GameObject::Create("Cream");
        cream->transform()->SetPosition({3, 1, 0});
    }

    void Wear(const std::string& topping) { Code::Env::Instance()->Inventory->SetCurrentConfiture(topping); }

    // `hasSmall` is written by Create. Tests preset it to the opposite of the expected answer
    // where they need to prove that it was written.
    Code::ConfitureFallingPieces* Make(bool& hasSmall, bool small = true, bool main = true) {
        return Code::ConfitureFallingPieces::Create(small, main, cream->transform(), 6, &flow, cream, points, hasSmall);
    }

    Code::FinishingFlowConfig flow;
    Code::MeshSurfacePoints points;
    Engine::GameObject* cream = nullptr;
};

TEST_F(ConfitureFallingPiecesTest, SmallPiecesLandOneAfterAnotherOnTheUpperThirdThenTheMainPiece) {
    Wear("choco");
    bool hasSmall = false;
    Code::ConfitureFallingPieces* toppings = Make(hasSmall);
    ASSERT_NE(toppings, nullptr);
    EXPECT_TRUE(hasSmall);
    Engine::Transform* placed = toppings->transform();
    EXPECT_EQ(toppings->gameObject()->name(), "ConfitureFallingPieces");
    EXPECT_EQ(toppings->gameObject()->layer(), 6);
    EXPECT_EQ(placed->parent(), cream->transform());
    EXPECT_EQ(placed->localPosition(), Vector3::zero);

    ASSERT_EQ(toppings->Pieces().size(), 8u);
    std::vector<Vector3> targets;
    for (std::size_t i = 0; i < 8; ++i) {
        const Code::DelitiousSmallPiece* piece = toppings->Pieces()[i].Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->transform()->parent(), placed);
        EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
        // A negative timer is a delay: piece 0 starts at once, piece 1 after 0.125 s and piece 7
        // after 0.875 s.
        EXPECT_FLOAT_EQ(piece->Timer(), -0.125f * static_cast<float>(i));
        EXPECT_GE(piece->ToPoint().y, 2.0f * 0.667f) << "the upper third";
        EXPECT_EQ(piece->FromPoint(), piece->ToPoint() + Vector3(0, 3, 0));
        for (const Vector3& t : targets) EXPECT_NE(t, piece->ToPoint()) << "eight matching points, none repeated";
        targets.push_back(piece->ToPoint());
    }
    const Code::DelitiousSmallPiece* main = toppings->MainPiece();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->transform()->parent(), placed);
    // The main piece waits for eight steps of 0.125 s, one step after the last small piece.
    EXPECT_FLOAT_EQ(main->Timer(), -1.0f);
    // x and y come from the surface, 0.78 * 2 = 1.56, and not from the 9 and 9 in the config; only
    // z, 0.25, is taken from there.
    EXPECT_EQ(main->ToPoint(), Vector3(0.78f * 2.0f, 0.78f * 2.0f, 0.25f));
    EXPECT_EQ(main->FromPoint(), main->ToPoint() + Vector3(0, 3, 0));
    EXPECT_EQ(main->ToRotation(), Engine::Quaternion::Euler(0, 0, 30));

    // The last small piece lands at 1.875 s, the main piece at 2 s; each is done a frame later.
    StepFrames(15, 0.125f);
    EXPECT_TRUE(toppings->Pieces()[6].Get()->Finished());
    EXPECT_FALSE(toppings->Pieces()[7].Get()->Finished());
    EXPECT_FALSE(main->Finished());
    // Frame 16 brings the main piece to its target at 2 s, and frame 17 marks it finished.
    StepFrames(2, 0.125f);
    EXPECT_TRUE(main->Finished());
    EXPECT_EQ(main->transform()->localPosition(), main->ToPoint());
}

TEST_F(ConfitureFallingPiecesTest, WithoutAToppingPieceTheMainPieceStartsAtOnce) {
    struct Case {
        const char* what;
        std::string topping;
        bool needSmall;
        bool logged;
    };
    // An error is logged only when a worn topping's piece was wanted and could not be found.
    // Wearing nothing, or not asking for small parts, is a normal state and stays silent.
    for (const Case& c : {Case{"no topping owned", "", true, false}, Case{"a topping with no piece", "bare", true, true},
                          Case{"a topping not in the catalogue", "mint", true, true},
                          Case{"small parts not wanted", "choco", false, false}}) {
        log().Clear();
        Wear(c.topping);
        bool hasSmall = true;
        Code::ConfitureFallingPieces* toppings = Make(hasSmall, c.needSmall);
        ASSERT_NE(toppings, nullptr) << c.what;
        EXPECT_FALSE(hasSmall) << c.what;
        EXPECT_TRUE(toppings->Pieces().empty()) << c.what;
        ASSERT_NE(toppings->MainPiece(), nullptr) << c.what;
        // With no small pieces to wait for, the delay of 1 s must be dropped.
        EXPECT_FLOAT_EQ(toppings->MainPiece()->Timer(), 0.0f) << c.what;
        EXPECT_EQ(log().Count(Engine::LogType::Error) > 0, c.logged) << c.what;
    }
}

TEST_F(ConfitureFallingPiecesTest, FewMatchingPointsAreCycledAndNoneSkipsTheSmallPieces) {
    Wear("choco");
    // Three points in the upper third: each is used before any repeats.
    points.Points = {{0.1f, 1.5f, 0}, {0.2f, 1.6f, 0}, {0.3f, 1.9f, 0}, {0.4f, 0.1f, 0}};
    bool hasSmall = false;
    Code::ConfitureFallingPieces* toppings = Make(hasSmall, true, false);
    ASSERT_NE(toppings, nullptr);
    ASSERT_EQ(toppings->Pieces().size(), 8u);
    EXPECT_EQ(toppings->MainPiece(), nullptr);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_GE(toppings->Pieces()[i].Get()->ToPoint().y, 1.5f);

    // The single point at y = 0.1 is far below 1.334. The main piece does not need a matching
    // point, only the bounds, so it still comes.
    points.Points = {{0.4f, 0.1f, 0}};
    Code::ConfitureFallingPieces* none = Make(hasSmall);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(hasSmall);
    EXPECT_TRUE(none->Pieces().empty());
    ASSERT_NE(none->MainPiece(), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
}

TEST_F(ConfitureFallingPiecesTest, BadDataLogsAndGivesANeutralAnswer) {
    Wear("choco");
    bool hasSmall = true;
    // Without a config there is nothing to build, so the result is null; `hasSmall`, preset to
    // true, must still be cleared.
    EXPECT_EQ(Code::ConfitureFallingPieces::Create(true, true, cream->transform(), 0, nullptr, cream, points, hasSmall),
              nullptr);
    EXPECT_FALSE(hasSmall);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);

    // No main pieces (one listed but not registered): the small pieces still come.
    log().Clear();
    flow.DelitiousMainPieces = {Engine::AssetRef<Engine::Template>("Test/NoSuchPiece")};
    Code::ConfitureFallingPieces* toppings = Make(hasSmall);
    ASSERT_NE(toppings, nullptr);
    EXPECT_TRUE(hasSmall);
    EXPECT_EQ(toppings->MainPiece(), nullptr);
    EXPECT_GE(log().Count(Engine::LogType::Error), 1u);

    // A cream mesh with no vertices: neither kind of piece.
    log().Clear();
    flow.DelitiousMainPieces = {Engine::AssetRef<Engine::Template>("Test/Cherry")};
    points = Code::MeshSurfacePoints();
    Code::ConfitureFallingPieces* empty = Make(hasSmall);
    // The object itself is still made, so a caller gets a valid but empty result here, unlike with
    // the missing config.
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(hasSmall);
    EXPECT_TRUE(empty->Pieces().empty());
    EXPECT_EQ(empty->MainPiece(), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 2u);
}

}  // namespace
