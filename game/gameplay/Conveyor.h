#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/CollisionDetectorTable.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace Engine

namespace Code {

class CreamCreator;
class Shape;
class ShapeGenerator;
class ShapesChunk;
struct LevelSettings;

// The moving tape under the nozzle at x 0: 13 one-unit segments that scroll towards negative x
// and wrap, the shapes on it (removed one a frame once past x -8, with their chunk and
// colliders), the gradable chunks (each reported once as its right edge passes x 0), and the
// table of collision detectors the cream tests against, in insertion order. It places the
// billboards on every NumberGaps-th segment from level index 1 (banners on odd indices, videos
// on even) and eases the line colour towards its normal or fever colour. Stepped by the level
// controller every frame; main thread only.
class Conveyor : public Engine::Component {
public:
    static constexpr float DestroyPoint = -8.0f;
    static constexpr float StartPoint = 5.0f;
    static constexpr int kSegmentCount = 13;

    using ChunkFinished = System::Action<std::shared_ptr<ShapesChunk>, float>;
    using ItemTouched = System::Action<Engine::GameObject*>;

    Conveyor() = default;
    Conveyor(const Conveyor& other) = default;

    void Init(ShapeGenerator* generator, std::shared_ptr<const LevelSettings> currentLevelSettings,
              CreamCreator* creamCreator, ChunkFinished onChunkFinished, ItemTouched onKeyTouched,
              ItemTouched onCoinTouched);
    // The first press: lays the whole level.
    void Go();
    void UpdateSelf(float speedScale);
    void MovePreStartShapes(float speedScale);
    void Stop() { IsStopped = true; }
    // Lays the finish shapes, once.
    void CreateFinish();
    void OnShapeCollidedByCream(const Shape* shape, const Engine::Vector3& worldPoint);
    void SetNormalColor() { targetLineColor = baseLineColor; }
    void SetFeverColor() { targetLineColor = feverLineColor; }
    void AddChunk(std::shared_ptr<ShapesChunk> chunk, bool containsCoin, bool containsKey);

    // Editor values.
    Engine::Color baseLineColor = Engine::Color::white;
    Engine::Color feverLineColor = Engine::Color::white;
    Engine::Ref<Engine::Renderer> lineMeshRenerer;
    Engine::Ref<Engine::Transform> _tape;
    std::shared_ptr<const Engine::Template> _tapeSegment;
    float Speed = 1.0f;
    // The key and coin a chunk may carry (from the gameplay room's configuration).
    std::shared_ptr<const Engine::Template> keyTemplate;
    std::shared_ptr<const Engine::Template> coinTemplate;

    Engine::Color targetLineColor = Engine::Color::white;
    Engine::Color lineColor = Engine::Color::white;
    std::vector<Engine::Ref<Engine::Transform>> _tapeSegments;
    CollisionDetectorTable Colliders;
    std::vector<Engine::Ref<Shape>> Shapes;
    std::vector<std::shared_ptr<ShapesChunk>> Chunks;
    bool IsStopped = false;
    bool FeverModeEnabled = false;

protected:
    void OnUpdate() override;

private:
    void CreateTape();
    void PlaceBillboards();
    void RemoveLeavingShape();
    void Move(Engine::Vector3& step, float speedScale);
    void CheckChunks();
    void RegisterColliders(Engine::GameObject& object);
    void ApplyLineColor();

    Engine::Ref<ShapeGenerator> _generator;
    Engine::Ref<CreamCreator> _creamCreator;
    std::shared_ptr<Engine::Material> lineMaterial;
    ChunkFinished onChunkFinished;
    ItemTouched onKeyTouched;
    ItemTouched onCoinTouched;
    bool _isFinishReady = false;
    bool started_ = false;
};

}  // namespace Code
