#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "runtime/Event.h"

namespace Code {

class Conveyor;
class FeverModeHelper;
class LevelsGraph;
class Shape;
class ShapesChunk;
class ShapeTemplate;
struct FinishShapeSettings;
struct LevelSettings;

// Builds the row of shapes of a level, a component on the level template. Before the first
// press it streams decorative shapes that drift past; at the first press FillTape lays the
// whole level from the settings' slots (plain shapes, groups, obstacles, a fever zone) and then
// the pre-final and final shapes. Every placement becomes a chunk raised through ChunkReady.
// Pre-start chunks are raised already judged, so they are never graded; a group's shapes touch
// whatever their lengths. Bad level data (no shape to draw, no fever shapes, a fever zone of no
// shapes, no finish variant) is logged and skipped; a finish type without a variant uses the
// Default one. Constructed by Conveyor::Init. Main thread only.
class ShapeGenerator : public Engine::Component {
public:
    ShapeGenerator() = default;
    ShapeGenerator(const ShapeGenerator& other) = default;

    void Constructor(std::shared_ptr<const LevelSettings> levelSettings);
    void FillTape();
    void GenerateFinish();

    // Raised for every chunk placed: (chunk, containsCoin, containsKey).
    System::Event<std::shared_ptr<ShapesChunk>, bool, bool> ChunkReady;

    // Set before Constructor: the shape template paths the player owns, the level's length
    // limit for groups and specified shapes, the pre-final shape.
    std::vector<std::string> ownedShapePaths;
    float maxShapeLength = std::numeric_limits<float>::max();
    std::string preFinalTemplatePath;

    Engine::Ref<Conveyor> ParentConveyor;
    std::shared_ptr<FeverModeHelper> feverModeHelper;
    bool preStartGenerationAvailable = false;

    std::vector<Engine::Ref<Shape>> preStarShapes;
    std::vector<Engine::Ref<Shape>> _tapeShapesList;
    std::shared_ptr<const FinishShapeSettings> CurrentFinishShapeSettings;
    bool feverModeEnabled = false;

    const std::vector<std::shared_ptr<const ShapeTemplate>>& Templates() const { return _templates; }

protected:
    void OnUpdate() override;

private:
    using TemplatePtr = std::shared_ptr<const ShapeTemplate>;

    void CollectTemplates();
    void ChooseFinish();
    void CreateFeverMode();
    void Generate(TemplatePtr shapeTemplate, bool coin, bool key, float offset, bool preStart);
    void GenerateShapesGroup(const TemplatePtr& first, bool coin, bool key, float offset, bool preStart);
    Shape* Place(const ShapeTemplate& shapeTemplate, float x, bool preStart);
    float NextPosition(const ShapeTemplate& shapeTemplate, bool gap, bool preStart) const;
    void Raise(std::vector<Shape*> shapes, bool coin, bool key, bool preStart);
    bool InShapeSet(const TemplatePtr& shapeTemplate) const;
    static TemplatePtr Pick(const std::vector<TemplatePtr>& templates);

    std::shared_ptr<LevelsGraph> _levelsGraph;
    std::shared_ptr<const LevelSettings> _levelSettings;
    std::vector<TemplatePtr> _templates;
    std::vector<TemplatePtr> _shapeSet;
    TemplatePtr _preFinalTemplate;
    TemplatePtr _feverModeStartTemplate;
    TemplatePtr _finalTemplate;
    std::shared_ptr<const Engine::Template> paperForFinalShape;
    Engine::Ref<Shape> _currentShape;
    float _lastShapeDistance = 3.0f;
};

}  // namespace Code
