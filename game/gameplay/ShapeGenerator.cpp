/*
 * Lays shapes along x, measuring templates before making objects. Constructor must run first,
 * since it fills the template lists that streaming and level filling draw from. Both go through
 * Generate, which settles the fever state, places a single shape or a group and raises one chunk
 * for it. Placements are linked by _currentShape: Place updates it and NextPosition measures from
 * it, so calls must run in tape order. Fever mode uses two flags, the conveyor's as the request
 * and the generator's own as the state that follows it.
 */
#include "game/gameplay/ShapeGenerator.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/FeverModeHelper.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapeTemplate.h"
#include "game/gameplay/ShapesChunk.h"
#include "runtime/Exceptions.h"

namespace Code {
namespace {

constexpr float kPreStartFirstPosition = 2.0f;
// Has the same x as the 3.0f offset in OnUpdate, so a newly streamed single shape starts at
// distance 0; the two values need to change together.
const Engine::Vector3 kStreamPoint(3.0f, 0.0f, 0.0f);

}  // namespace

void ShapeGenerator::Constructor(std::shared_ptr<const LevelSettings> levelSettings) {
    _levelsGraph = LevelsGraph::Instance();
    _levelSettings = levelSettings ? std::move(levelSettings) : std::make_shared<LevelSettings>();
    CollectTemplates();
    ChooseFinish();
    _preFinalTemplate = ShapeTemplate::Load(preFinalTemplatePath);
}

void ShapeGenerator::CollectTemplates() {
    transform()->SetLocalPosition(Engine::Vector3::zero);
    _templates.clear();
    _shapeSet.clear();
    std::vector<TemplatePtr> candidates;
    if (_levelSettings->useSpecifiedShapes) {
        for (const auto& ref : _levelSettings->specifiedSettings.specifiedShapes) {
            TemplatePtr shape = ShapeTemplate::Load(ref.Path());
            if (shape && shape->LengthSize() <= maxShapeLength) candidates.push_back(std::move(shape));
        }
    } else {
        const Engine::Vector2 range = _levelSettings->lengthRange;
        for (const std::string& path : ownedShapePaths) {
            TemplatePtr shape = ShapeTemplate::Load(path);
            if (shape && range.x <= shape->LengthSize() && shape->LengthSize() <= range.y)
                candidates.push_back(std::move(shape));
        }
    }
    for (TemplatePtr& shape : candidates) {
        // A set shape goes into both lists: from _templates it can open a group, from _shapeSet it
        // can extend one. This copy has to come before the move below, which empties the pointer.
        if (shape->HasSet()) _shapeSet.push_back(shape);
        _templates.push_back(std::move(shape));
    }
    if (_templates.empty()) Engine::Debug::LogError("ShapeGenerator: no shape template fits this level; its plain slots stay empty");
}

void ShapeGenerator::ChooseFinish() {
    const FinishShapeType type = _levelSettings->finishShapeType;
    CurrentFinishShapeSettings = _levelsGraph->GetFinishShapeSettings(type);
    if (!CurrentFinishShapeSettings && type != FinishShapeType::Default) {
        Engine::Debug::LogError(fmt::format("ShapeGenerator: no finish variant of type {}; the Default one is used",
                                            static_cast<int>(type)));
        CurrentFinishShapeSettings = _levelsGraph->GetFinishShapeSettings(FinishShapeType::Default);
    }
    if (!CurrentFinishShapeSettings) {
        Engine::Debug::LogError("ShapeGenerator: no Default finish variant; the level ends without a final shape");
        return;
    }
    _finalTemplate = ShapeTemplate::Load(CurrentFinishShapeSettings->finishShape.Path());
    const std::string& paper = CurrentFinishShapeSettings->paperFinishShape.Path();
    paperForFinalShape = paper.empty() ? nullptr : Engine::Templates::Find(paper);
}

void ShapeGenerator::OnUpdate() {
    if (_currentShape) _lastShapeDistance = Engine::Vector3::Distance(kStreamPoint, _currentShape->transform()->position());
    // Spawns when the newest shape is 2 or more from the stream point. An empty tape gets two
    // shapes from one pick, at x -1 and 2; the second lies 1 from x 3, so single shapes end the
    // loop there. Later a single shape placed at x 3 brings the distance to 0.
    while (preStartGenerationAvailable && (_lastShapeDistance >= 2.0f || !_currentShape) && !_templates.empty()) {
        const TemplatePtr shape = Pick(_templates);
        if (!_currentShape) {
            Generate(shape, false, false, -1.0f, true);
            Generate(shape, false, false, 2.0f, true);
        } else {
            Generate(shape, false, false, 3.0f, true);
        }
        // With no current shape after a placement the loop condition would stay true, so stop
        // until the next update.
        if (!_currentShape) break;
        _lastShapeDistance = Engine::Vector3::Distance(kStreamPoint, _currentShape->transform()->position());
    }
}

// Places slots in list order, the first one following whichever shape was placed last, pre-start
// ones included. An unknown slot type throws, which leaves the earlier slots on the tape and the
// finish not requested.
void ShapeGenerator::FillTape() {
    const std::shared_ptr<const LevelsConfiguration> configuration = _levelsGraph->Configuration();
    for (const ShapesSettings& slot : _levelSettings->shapesList) {
        switch (slot.shapeType) {
        case ShapesSettings::ShapeType::Base:
            if (_templates.empty()) {
                Engine::Debug::LogError("ShapeGenerator: a plain slot has no shape to draw; skipped");
                break;
            }
            // A slot marked with both a coin and a key yields only the coin.
            Generate(Pick(_templates), slot.containsCoin, slot.containsKey && !slot.containsCoin, slot.positionOffset,
                     false);
            break;
        case ShapesSettings::ShapeType::Obstacle: {
            TemplatePtr obstacle = configuration ? ShapeTemplate::Load(configuration->obstacleShape.Path()) : nullptr;
            if (!obstacle) {
                Engine::Debug::LogError("ShapeGenerator: the configuration has no obstacle shape; the slot is skipped");
                break;
            }
            Generate(std::move(obstacle), false, false, slot.positionOffset, false);
            break;
        }
        case ShapesSettings::ShapeType::Fever:
            CreateFeverMode();
            break;
        default:
            throw System::ArgumentOutOfRangeException("shapeType", std::to_string(static_cast<int>(slot.shapeType)),
                                                      "Unknown slot type.");
        }
    }
    if (Conveyor* conveyor = ParentConveyor.Get()) conveyor->CreateFinish();
}

void ShapeGenerator::CreateFeverMode() {
    const std::shared_ptr<const LevelsConfiguration> configuration = _levelsGraph->Configuration();
    const FeverModeSettings& fever = _levelSettings->feverModeSettings;
    // The loop below stops only when placed equals the count, which a negative count would never
    // allow.
    if (fever.feverShapesCount <= 0) {
        Engine::Debug::LogError(
            fmt::format("ShapeGenerator: a fever zone of {} shapes could never end; skipped", fever.feverShapesCount));
        return;
    }
    std::vector<TemplatePtr> feverShapes;
    if (configuration) {
        for (const auto& ref : configuration->feverShapes) {
            if (TemplatePtr shape = ShapeTemplate::Load(ref.Path())) feverShapes.push_back(std::move(shape));
        }
    }
    TemplatePtr plate = configuration ? ShapeTemplate::Load(configuration->feverStartShape.Path()) : nullptr;
    Conveyor* conveyor = ParentConveyor.Get();
    if (!plate || feverShapes.empty() || !conveyor) {
        Engine::Debug::LogError("ShapeGenerator: the fever start plate or fever shapes are missing; the zone is skipped");
        return;
    }
    // Set only after the checks above, so a skipped zone leaves no fever flag on. The first
    // Generate call that sees it swaps in _feverModeStartTemplate, which therefore has to be
    // assigned before the loop.
    conveyor->FeverModeEnabled = true;
    if (feverModeHelper) feverModeHelper->Start(fever.feverShapesCount);
    _feverModeStartTemplate = plate;
    TemplatePtr next = plate;
    float offset = 0.0f;
    // Places the plate and then the counted shapes: a count of 3 makes four calls, the plate at
    // placed 0 and fever shapes at 1, 2 and 3. The first fever shape alone gets the configured
    // offset.
    for (int placed = 0;; ++placed) {
        Generate(next, false, false, offset, false);
        if (placed == fever.feverShapesCount) break;
        next = Pick(feverShapes);
        offset = placed == 0 ? fever.firstElementPositionOffset : 0.0f;
    }
    // The generator's own flag stays true until the next Generate call sees this one cleared.
    conveyor->FeverModeEnabled = false;
}

void ShapeGenerator::GenerateFinish() {
    if (_preFinalTemplate) {
        Generate(_preFinalTemplate, false, false, 0.0f, false);
    } else {
        Engine::Debug::LogError("ShapeGenerator: the level has no pre-final shape");
    }
    if (!_finalTemplate) return;
    Generate(_finalTemplate, false, false, 0.0f, false);
    if (paperForFinalShape && _currentShape) {
        Engine::GameObject* paper = Engine::Object::Instantiate(*paperForFinalShape, _currentShape->transform());
        paper->transform()->SetLocalPosition(Engine::Vector3::zero);
        paper->transform()->SetLocalRotation(Engine::Quaternion::identity);
        paper->transform()->SetLocalScale(Engine::Vector3::one);
    }
}

// Before the start, offset is the absolute centre x; afterwards it is a distance added to
// NextPosition.
void ShapeGenerator::Generate(TemplatePtr shapeTemplate, bool coin, bool key, float offset, bool preStart) {
    const Conveyor* conveyor = ParentConveyor.Get();
    const bool conveyorFever = conveyor && conveyor->FeverModeEnabled;
    // On the change into fever the requested template is replaced by the start plate. This runs
    // before the null check, so the fever state is updated even if nothing is placed.
    if (conveyorFever && !feverModeEnabled) {
        shapeTemplate = _feverModeStartTemplate;
        feverModeEnabled = true;
    } else if (!conveyorFever) {
        feverModeEnabled = false;
    }
    if (!shapeTemplate) return;
    // Fever shapes are placed singly even if they belong to the set, so each one is its own chunk.
    if (!feverModeEnabled && InShapeSet(shapeTemplate)) {
        GenerateShapesGroup(shapeTemplate, coin, key, offset, preStart);
        return;
    }
    const float x = preStart ? offset : NextPosition(*shapeTemplate, !feverModeEnabled, false) + offset;
    Shape* shape = Place(*shapeTemplate, x, preStart);
    Raise({shape}, coin, key, preStart);
}

void ShapeGenerator::GenerateShapesGroup(const TemplatePtr& first, bool coin, bool key, float offset, bool preStart) {
    const float x = preStart ? offset : NextPosition(*first, true, false) + offset;
    std::vector<Shape*> group{Place(*first, x, preStart)};
    const Engine::Vector2 count = _levelSettings->shapesGroupCount;
    const int low = static_cast<int>(count.x);
    const int high = static_cast<int>(count.y);
    // The upper bound is exclusive, as Pick's indexing relies on: counts of 1 and 4 give 1 to 3
    // extra shapes, and a high not above low gives exactly low.
    const int extra = high > low ? Engine::Random::Range(low, high) : low;
    float total = first->LengthSize();
    for (int i = 0; i < extra && !_shapeSet.empty(); ++i) {
        const TemplatePtr next = Pick(_shapeSet);
        total += next->LengthSize();
        // Stops at the first pick that would exceed the limit instead of trying a shorter one:
        // with a limit of 5, lengths 2 and 2 fit, then 1.5 would make 5.5 and ends the group.
        if (total > maxShapeLength) break;
        // Each follower touches the shape before it, by its own half length.
        group.push_back(Place(*next, NextPosition(*next, false, preStart), preStart));
    }
    Raise(std::move(group), coin, key, preStart);
}

// Adds both half lengths to the current centre: a shape of length 2 at x 4 followed by one of
// length 1 gives 4 + 1 + 0.5 = 5.5. The position is read live, so the result fits where the tape
// stands now.
float ShapeGenerator::NextPosition(const ShapeTemplate& shapeTemplate, bool gap, bool preStart) const {
    const Shape* current = _currentShape.Get();
    if (!current) return kPreStartFirstPosition;
    float x = current->transform()->position().x + current->LengthSize / 2.0f + shapeTemplate.LengthSize() / 2.0f;
    const bool plate = _feverModeStartTemplate && shapeTemplate.Path() == _feverModeStartTemplate->Path();
    // The fever plate gets the level's spacing even though Generate asks for no gap in fever mode;
    // it is recognised by path.
    if (!preStart && (gap || plate)) x += _levelSettings->objectsPositionOffset;
    return x;
}

Shape* ShapeGenerator::Place(const ShapeTemplate& shapeTemplate, float x, bool preStart) {
    Engine::GameObject* object =
        Engine::Object::Instantiate(shapeTemplate.Prefab(), Engine::Vector3(x, 0.0f, 0.0f), Engine::Quaternion::identity);
    Shape* shape = object->GetComponent<Shape>();
    _currentShape = shape;
    (preStart ? preStarShapes : _tapeShapesList).emplace_back(shape);
    return shape;
}

// The shapes must already stand in their places relative to one another, because the chunk
// computes its extent when constructed.
void ShapeGenerator::Raise(std::vector<Shape*> shapes, bool coin, bool key, bool preStart) {
    auto chunk = std::make_shared<ShapesChunk>(feverModeEnabled, std::move(shapes));
    // Shapes streamed before the start only drift past: never graded.
    if (preStart) chunk->MarkFinished();
    ChunkReady.Raise(chunk, coin, key);
}

// Compares paths because Load returns a new ShapeTemplate object for each call, so equal shapes
// can have different pointers.
bool ShapeGenerator::InShapeSet(const TemplatePtr& shapeTemplate) const {
    return std::any_of(_shapeSet.begin(), _shapeSet.end(),
                       [&](const TemplatePtr& entry) { return entry->Path() == shapeTemplate->Path(); });
}

// Needs a non-empty list: callers check first, since an empty one would leave no valid index.
ShapeGenerator::TemplatePtr ShapeGenerator::Pick(const std::vector<TemplatePtr>& templates) {
    return templates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))];
}

}  // namespace Code
