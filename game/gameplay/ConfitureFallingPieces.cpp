/*
 * Makes the topping pieces and gives each a start point, a landing point and a start offset; the
 * pieces carry out the fall themselves. Small pieces are copies of the player's current topping,
 * and the main piece is a random choice from the config. The small pieces are made first because
 * the main piece's wait depends on whether there are any. Either kind can be skipped without
 * stopping the other.
 */
#include "game/gameplay/ConfitureFallingPieces.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/ConfitureEffect.h"
#include "game/gameplay/DelitiousSmallPiece.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

namespace {

// Height above its target at which a piece starts, straight up.
constexpr float kDropHeight = 3.0f;
constexpr float kPieceInterval = 0.125f;
constexpr float kMainPieceWait = 1.0f;

// The piece template of the player's current topping: the first piece on its object or among
// its children; none without a topping.
const DelitiousSmallPiece* CurrentToppingPiece() {
    // A missing environment, content manager, inventory or topping name is a quiet no; only a
    // named topping that cannot be loaded, or has no piece, is logged.
    Env* env = Env::Instance();
    if (env == nullptr || !env->Content || !env->Inventory) return nullptr;
    const std::string& name = env->Inventory->CurrentConfiture();
    if (name.empty()) return nullptr;
    GameplayContentTemplates::Register(*env->Content);
    const std::shared_ptr<ConfitureAsset> asset =
        env->Content->LoadContentAsset<ConfitureAsset>(ContentAsset::AssetType::Confiture, name);
    if (!asset) {
        Engine::Debug::LogError(fmt::format("ConfitureFallingPieces: the content catalogue has no topping '{}'", name));
        return nullptr;
    }
    const DelitiousSmallPiece* piece = asset->GetComponentInChildren<DelitiousSmallPiece>(true);
    if (piece == nullptr)
        Engine::Debug::LogError(fmt::format("ConfitureFallingPieces: the topping '{}' has no piece", name));
    return piece;
}

// Wakes the new object and finds its piece, looking at inactive children too. An object without
// one gets a default piece, so the result is null only for a null object.
DelitiousSmallPiece* PieceOf(Engine::GameObject* made) {
    if (made == nullptr) return nullptr;
    made->SetActive(true);
    DelitiousSmallPiece* piece = made->GetComponentInChildren<DelitiousSmallPiece>(true);
    return piece != nullptr ? piece : made->AddComponent<DelitiousSmallPiece>();
}

}  // namespace

ConfitureFallingPieces* ConfitureFallingPieces::Create(bool needSmallParts, bool needMainPart, Engine::Transform* parent,
                                                       int layer, const FinishingFlowConfig* config,
                                                       Engine::GameObject* surfaceMesh, const MeshSurfacePoints& points,
                                                       bool& hasSmallPieces) {
    (void)surfaceMesh;
    // Cleared before the first early return, so the caller can read it even when nothing is made.
    hasSmallPieces = false;
    if (config == nullptr) {
        Engine::Debug::LogError("ConfitureFallingPieces: no finishing flow config; no toppings");
        return nullptr;
    }
    Engine::GameObject* object = ConfitureEffect::NewObject("ConfitureFallingPieces", parent, layer);
    Engine::Transform* transform = object->transform();
    auto* pieces = object->AddComponent<ConfitureFallingPieces>();
    // The component keeps its own copy of the points, independent of the caller's reference.
    pieces->meshSurfacePoints = points;

    const DelitiousSmallPiece* smallTemplate = needSmallParts ? CurrentToppingPiece() : nullptr;
    // An empty surface has to be ruled out here, since the loop below takes an index modulo the
    // number of targets.
    if (smallTemplate != nullptr && points.GetPoints(0.667f).empty()) {
        Engine::Debug::LogError("ConfitureFallingPieces: the cream surface has no points for toppings; no small pieces");
        smallTemplate = nullptr;
    }
    if (smallTemplate != nullptr) {
        const std::vector<Engine::Vector3> targets = points.GetPoints(0.667f, ItemsCount);
        for (int i = 0; i < ItemsCount; ++i) {
            DelitiousSmallPiece* piece = PieceOf(Engine::Object::Instantiate(smallTemplate->gameObject(), transform));
            const Engine::Vector3 target = targets[static_cast<std::size_t>(i) % targets.size()];
            // Each piece starts 0.125 further back than the one before: piece 0 gets 0, piece 1
            // gets -0.125 and piece 7 gets -0.875.
            piece->Init(target + Engine::Vector3(0.0f, kDropHeight, 0.0f), target, -kPieceInterval * static_cast<float>(i),
                        nullptr);
            pieces->pieces.emplace_back(piece);
        }
        hasSmallPieces = true;
    }

    if (needMainPart) {
        std::vector<std::shared_ptr<const Engine::Template>> templates;
        // References that do not resolve are left out, so the random choice is made among usable
        // templates only.
        for (const auto& ref : config->DelitiousMainPieces)
            if (std::shared_ptr<const Engine::Template> found = ref.Get()) templates.push_back(std::move(found));
        if (templates.empty()) {
            Engine::Debug::LogError("ConfitureFallingPieces: the finishing flow config has no main piece");
        } else if (points.MinX > points.MaxX) {
            Engine::Debug::LogError("ConfitureFallingPieces: the cream mesh has no vertices; no main piece");
        } else {
            // The index stays in range because the integer draw leaves out its upper bound.
            const auto& chosen = templates[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(templates.size())))];
            DelitiousSmallPiece* piece = PieceOf(Engine::Object::Instantiate(*chosen, transform));
            // The target lies 78 percent of the way from the minimum to the maximum in x and y:
            // bounds of -1 and 1 give 0.56. Depth comes from the config.
            const Engine::Vector3 target(0.22f * points.MinX + 0.78f * points.MaxX,
                                         0.22f * points.MinY + 0.78f * points.MaxY, config->MainPieceTargetPosition.z);
            // With small pieces the wait of 1 equals 8 intervals of 0.125, so the main piece
            // follows the last small one by one more interval. Without them it starts at once.
            piece->Init(target + Engine::Vector3(0.0f, kDropHeight, 0.0f), target,
                        hasSmallPieces ? -kMainPieceWait : 0.0f, nullptr);
            piece->SetTargetRotation(config->MainPieceTargetRotation);
            pieces->mainPiece = piece;
        }
    }
    // The object is returned even when neither kind of piece could be made.
    return pieces;
}

}  // namespace Code
