/*
 * Runs the moving belt: tape segments that wrap around, the shapes riding on them, and the chunks
 * those shapes belong to. Init builds the tape and subscribes to the generator, whose chunks then
 * arrive through AddChunk; Go opens the gate for movement. Each UpdateSelf drops a shape that has
 * left, moves everything by one step, reports finished chunks, refreshes the detectors and passes
 * the same step to the cream. The detector table has to follow each change to tape and shapes,
 * because the cream collides against it.
 */
#include "game/gameplay/Conveyor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/CollisionDetector.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/ShapesChunk.h"
#include "game/shell/LevelIndexSource.h"
#include "services/ads_analytics/AdBillBoard.h"
#include "services/ads_analytics/BillboardService.h"

namespace Code {

void Conveyor::Init(ShapeGenerator* generator, std::shared_ptr<const LevelSettings> currentLevelSettings,
                    CreamCreator* creamCreator, ChunkFinished chunkFinished, ItemTouched keyTouched,
                    ItemTouched coinTouched) {
    onChunkFinished = std::move(chunkFinished);
    onKeyTouched = std::move(keyTouched);
    onCoinTouched = std::move(coinTouched);
    if (Engine::Renderer* line = lineMeshRenerer.Get()) lineMaterial = line->material();
    // Current and target colour start equal, so no fade runs until the target is changed.
    targetLineColor = lineColor = baseLineColor;
    ApplyLineColor();

    _generator = generator;
    _creamCreator = creamCreator;
    Chunks.clear();
    Colliders.Clear();
    if (generator) {
        // The generator gets its conveyor before its Constructor runs, so it can already use it
        // there.
        generator->ParentConveyor = this;
        generator->Constructor(std::move(currentLevelSettings));
    }
    // The tape is built before the chunk subscription, so its colliders enter the table ahead of
    // those of chunks delivered by the event.
    CreateTape();
    PlaceBillboards();
    if (generator) {
        // The handler holds a Ref rather than a bare pointer, and does nothing once the conveyor
        // is gone.
        generator->ChunkReady.Add([self = Engine::Ref<Conveyor>(this)](std::shared_ptr<ShapesChunk> chunk, bool coin, bool key) {
            if (self) self->AddChunk(std::move(chunk), coin, key);
        });
    }
}

void Conveyor::CreateTape() {
    Engine::Transform* parent = _tape ? _tape.Get() : transform();
    if (!_tapeSegment) Engine::Debug::LogError("Conveyor: no tape segment template; the tape has bare segments");
    _tapeSegments.clear();
    for (int i = 0; i < kSegmentCount; ++i) {
        Engine::GameObject* segment = _tapeSegment ? Engine::Object::Instantiate(*_tapeSegment, parent)
                                                   : Engine::GameObject::Create("segment", parent);
        // Segments stand one unit apart, the first exactly at DestroyPoint; the wrap in Move
        // relies on this spacing.
        segment->transform()->SetLocalPosition(Engine::Vector3(DestroyPoint + static_cast<float>(i), 0.0f, 0.0f));
        _tapeSegments.emplace_back(segment->transform());
        RegisterColliders(*segment);
    }
}

void Conveyor::PlaceBillboards() {
    const int levelIndex = LevelIndexSource::CurrentLevelIndex();
    if (levelIndex == 0) return;
    BillboardService* service = BillboardService::Instance();
    if (!service || !service->Configuration) return;
    const Configs::BillboardConfiguration& configuration = *service->Configuration;
    // Also keeps the modulo in the loop below from dividing by zero.
    if (configuration.NumberGaps <= 0) return;
    // Odd levels show banners and even levels show videos; level 0 has returned above.
    const bool banner = levelIndex % 2 != 0;
    const auto& reference = banner ? configuration.GameplayBannerBillBoard : configuration.GameplayVideoBillBoard;
    const std::shared_ptr<const Engine::Template> billboard = reference.Get();
    if (!billboard) return;
    for (int i = 0; i < static_cast<int>(_tapeSegments.size()); ++i) {
        // With a gap of 3, segments 0, 3, 6 and so on carry a billboard. Being children of the
        // segments, the billboards travel and wrap with the tape.
        if (i % configuration.NumberGaps != 0 || !_tapeSegments[i]) continue;
        Engine::GameObject* instance = Engine::Object::Instantiate(*billboard, _tapeSegments[i].Get());
        AdBillBoard* board = instance->GetComponentInChildren<AdBillBoard>(true);
        if (!board) continue;
        board->Constructor(banner ? BillBoardType::Banner : BillBoardType::Video);
        if (banner) {
            // The board's own object stands in when it has no separate placement object.
            service->PlacementBanners.emplace_back(board->billboardPlacementBanner ? board->billboardPlacementBanner.Get()
                                                                                  : board->gameObject());
        } else {
            service->PlacementVideos.emplace_back(board->billboardPlacementVideo ? board->billboardPlacementVideo.Get()
                                                                                : board->gameObject());
        }
    }
}

void Conveyor::RegisterColliders(Engine::GameObject& object) {
    for (Engine::Collider* collider : object.GetComponentsInChildren<Engine::Collider>(true)) {
        Colliders.Add(CollisionDetector::GetAuto(collider));
    }
}

// Takes in a chunk in two stages. Its shapes and colliders are registered whatever its kind, so
// they move and can be hit; only a simple chunk goes on into Chunks, where it can be judged and
// receive a coin or key.
void Conveyor::AddChunk(std::shared_ptr<ShapesChunk> chunk, bool containsCoin, bool containsKey) {
    if (!chunk) return;
    for (const Engine::Ref<Shape>& shape : chunk->ShapesList()) {
        if (!shape) continue;
        Shapes.push_back(shape);
        for (const Engine::Ref<Engine::Collider>& collider : shape->Colliders) {
            if (collider) Colliders.Add(CollisionDetector::GetAuto(collider.Get()));
        }
    }
    const ShapesChunk* last = Chunks.empty() ? nullptr : Chunks.back().get();
    if (chunk->IsFeverChunk) {
        // Counts along a run of fever chunks: 0, 1, 2. The first other chunk after the run marks
        // the last one as its end, even if that other chunk is not itself kept.
        chunk->FeverChunkIndex = last && last->IsFeverChunk ? last->FeverChunkIndex + 1 : 0;
    } else if (last && last->IsFeverChunk) {
        Chunks.back()->isLastFeverChunk = true;
    }
    if (!chunk->IsSimpleShape()) return;
    Chunks.push_back(chunk);
    // A coin takes precedence: with both flags set, no key is added, even if the coin template is
    // missing.
    if (containsCoin) {
        if (coinTemplate) chunk->AddCoin(*coinTemplate, onCoinTouched);
    } else if (containsKey) {
        if (keyTemplate) chunk->AddKey(*keyTemplate, onKeyTouched);
    }
}

void Conveyor::Go() {
    started_ = true;
    if (ShapeGenerator* generator = _generator.Get()) generator->FillTape();
}

// The flag is set before the generator is called, so later or nested calls do nothing.
void Conveyor::CreateFinish() {
    if (_isFinishReady) return;
    _isFinishReady = true;
    if (ShapeGenerator* generator = _generator.Get()) generator->GenerateFinish();
}

void Conveyor::UpdateSelf(float speedScale) {
    // Runs even before Go and while the belt is stopped.
    RemoveLeavingShape();
    if (!started_) return;
    // Stays zero while stopped, so the cream still gets its update but sees no belt movement.
    Engine::Vector3 step = Engine::Vector3::zero;
    if (!IsStopped) {
        Move(step, speedScale);
        CheckChunks();
    }
    // Must come after the move, so that the cream tests against this frame's positions.
    Colliders.UpdateAll();
    if (CreamCreator* cream = _creamCreator.Get()) cream->UpdateSelf(step, speedScale);
}

// Handles at most one shape a call, the first that is past DestroyPoint or already destroyed;
// others wait for later updates.
void Conveyor::RemoveLeavingShape() {
    auto leaving = std::find_if(Shapes.begin(), Shapes.end(), [](const Engine::Ref<Shape>& shape) {
        return !shape || shape->transform()->position().x < DestroyPoint;
    });
    if (leaving == Shapes.end()) return;
    // Copied because the erase below invalidates the iterator.
    const Engine::Ref<Shape> shape = *leaving;
    Shapes.erase(leaving);
    auto chunk = std::find_if(Chunks.begin(), Chunks.end(),
                              [&](const std::shared_ptr<ShapesChunk>& held) { return held->Contains(shape.Get()); });
    // The whole chunk goes with the first of its shapes to leave and is no longer judged, while
    // its other shapes stay in Shapes and keep moving.
    if (chunk != Chunks.end()) Chunks.erase(chunk);
    if (!shape) return;
    for (const Engine::Ref<Engine::Collider>& collider : shape->Colliders) {
        // Detectors are removed while the colliders still exist to give their ids.
        if (collider) Colliders.Remove(collider->GetInstanceID());
    }
    shape->DestroyShape();
}

void Conveyor::Move(Engine::Vector3& step, float speedScale) {
    step = Engine::Vector3(Speed * speedScale * Engine::Time::deltaTime(), 0.0f, 0.0f);
    for (const Engine::Ref<Engine::Transform>& segment : _tapeSegments) {
        if (!segment) continue;
        Engine::Vector3 position = segment->localPosition() - step;
        // Adding the full tape length keeps the overshoot: a segment 0.1 past DestroyPoint
        // reappears 0.1 short of the far end, so no gap opens.
        if (position.x <= DestroyPoint) position.x += static_cast<float>(kSegmentCount);
        segment->SetLocalPosition(position);
    }
    for (const Engine::Ref<Shape>& shape : Shapes) {
        if (!shape) continue;
        shape->Move(step);
        // An animated shape within one step of world x = 0 stops the belt: with a step of 0.05, a
        // shape now at 0.03 does. The remaining shapes still finish this step, and the stop takes
        // effect at the next update.
        if (shape->HasAnimation() && std::fabs(shape->transform()->position().x) <= step.x) IsStopped = true;
    }
}

void Conveyor::CheckChunks() {
    // A callback may change the list; judge a snapshot.
    const std::vector<std::shared_ptr<ShapesChunk>> chunks = Chunks;
    for (const std::shared_ptr<ShapesChunk>& chunk : chunks) {
        float filling = 0.0f;
        // The chunk is asked before the callback is checked, so its finish test runs even when
        // nobody listens.
        if (chunk->IsSimpleShape() && chunk->IsFinishedOnThisUpdate(filling) && onChunkFinished) {
            onChunkFinished(chunk, filling);
        }
    }
}

// Moves the generator's waiting shapes at belt speed, without the tape, the stop test or a
// detector refresh.
void Conveyor::MovePreStartShapes(float speedScale) {
    ShapeGenerator* generator = _generator.Get();
    if (!generator) return;
    const Engine::Vector3 step(Speed * speedScale * Engine::Time::deltaTime(), 0.0f, 0.0f);
    for (const Engine::Ref<Shape>& shape : generator->preStarShapes) {
        if (shape) shape->Move(step);
    }
}

// Passes the hit to the first kept chunk holding the shape; a shape whose chunk is not in Chunks
// is ignored.
void Conveyor::OnShapeCollidedByCream(const Shape* shape, const Engine::Vector3& worldPoint) {
    for (const std::shared_ptr<ShapesChunk>& chunk : Chunks) {
        if (chunk->Contains(shape)) {
            chunk->OnShapeCollidedByCream(shape, worldPoint);
            return;
        }
    }
}

void Conveyor::OnUpdate() {
    // Closes a tenth of the remaining gap each frame, whatever the frame time; after 10 frames
    // about 35 percent is left.
    lineColor = Engine::Color::Lerp(lineColor, targetLineColor, 0.1f);
    ApplyLineColor();
}

void Conveyor::ApplyLineColor() {
    // Without a line renderer there is no material, and the colour is only tracked.
    if (lineMaterial) lineMaterial->SetColor("_MainColor", lineColor);
}

}  // namespace Code
