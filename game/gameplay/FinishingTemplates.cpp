/*
 * Registers the builders that turn settings records into the finishing sequence's objects.
 * Register adds the two jam materials and ties a builder to each template path. A builder reads
 * its record only when it runs, adds the gameplay component to the root and hangs coloured
 * primitive parts under it.
 */
#include "game/gameplay/FinishingTemplates.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/DelitiousSmallPiece.h"
#include "game/gameplay/FinalJar.h"
#include "game/gameplay/TemplateSettings.h"

namespace Code {

namespace {

constexpr const char* kShader = "Creamline/Standard";

// The builders dereference the result unchecked, so they rely on getting a record with defaults
// when the path has none.
template <typename T>
std::shared_ptr<const T> Settings(const std::string& path) {
    return TemplateSettings<T>(path, "FinishingTemplates");
}

// A child drawn as `shape` in `color` (its material's "_MainColor").
Engine::GameObject* Part(const char* name, Engine::Transform* parent, Engine::PrimitiveType shape,
                         const Engine::Color& color) {
    Engine::GameObject* part = Engine::GameObject::Create(name, parent);
    part->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Primitives::GetMesh(shape));
    // Each part gets its own material, so recolouring the box later does not touch the tape.
    auto material = std::make_shared<Engine::Material>(kShader);
    material->SetColor("_MainColor", color);
    part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return part;
}

void BuildJar(Engine::GameObject& root, const FinalJarData& data) {
    // The curve has to be set before the jar's OnStart, which takes the squeeze's length from the
    // last key.
    root.AddComponent<FinalJar>()->StressCurve = data.StressCurve;
    Engine::GameObject* glass = Part("Glass", root.transform(), Engine::PrimitiveType::Cylinder, data.color);
    glass->transform()->SetLocalScale({0.4f, 0.3f, 0.4f});
}

void BuildBox(Engine::GameObject& root, const FinalBoxData& data) {
    auto* box = root.AddComponent<FinalAnimatedBox>();
    box->TypeOfBox = data.TypeOfBox;
    box->FinalBoxColors = data.FinalBoxColors;
    Engine::GameObject* body = Part("Box", root.transform(), Engine::PrimitiveType::Cube, data.boxColor);
    body->transform()->SetLocalScale({1.0f, 0.6f, 1.0f});
    Engine::GameObject* tape = Part("Tape", root.transform(), Engine::PrimitiveType::Cube, data.tapeColor);
    // With a unit cube the body's top lies at 0.3, and the tape, 0.02 thick and centred at 0.31,
    // spans 0.30 to 0.32. It rests on the lid and its 1.02 length sticks out 0.01 at each end.
    tape->transform()->SetLocalPosition({0.0f, 0.31f, 0.0f});
    tape->transform()->SetLocalScale({1.02f, 0.02f, 0.2f});
    // ApplyRandomColors paints what these lists hold; until then the parts keep their authored
    // colours.
    box->BoxObjects = {body};
    box->TapeObjects = {tape};
}

// Every settings asset in a folder of the resources, by resource path.
std::vector<std::string> PathsIn(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code a missing folder yields no entries instead of an exception, and the
    // error is logged after the loop. A file Red.json in the boxes folder becomes
    // "Gameplay/Finish/Boxes/Red"; subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::ResourcesFolder() / folder, error))
        if (entry.path().extension() == ".json") paths.push_back(folder + "/" + entry.path().stem().string());
    if (error) Engine::Debug::LogError("FinishingTemplates: cannot list '" + folder + "': " + error.message());
    return paths;
}

void RegisterMaterial(const char* path, const char* shader) {
    Engine::Resources::Add(path, std::make_shared<Engine::Material>(shader));
}

}  // namespace

void FinishingTemplates::BuildPiece(Engine::GameObject& root, const ToppingPieceData& data) {
    root.AddComponent<DelitiousSmallPiece>();
    // The scale goes on the child, so the root keeps its own.
    Part("Shape", root.transform(), Engine::PrimitiveType::Sphere, data.color)->transform()->SetLocalScale(data.scale);
}

void FinishingTemplates::Register() {
    RegisterMaterial(kConfitureMaterial, "Creamline/Confiture");
    RegisterMaterial(kConfitureFallingMaterial, "Creamline/ConfitureFalling");
    Engine::Templates::Register(kJar, [](Engine::GameObject& root) { BuildJar(root, *Settings<FinalJarData>(kJar)); });
    // The path is captured by value because the loop's string is gone by the time a builder runs
    // later.
    for (const std::string& path : PathsIn(kBoxes))
        Engine::Templates::Register(path, [path](Engine::GameObject& root) {
            BuildBox(root, *Settings<FinalBoxData>(path));
        });
    for (const std::string& path : PathsIn(kMainPieces))
        Engine::Templates::Register(path, [path](Engine::GameObject& root) {
            BuildPiece(root, *Settings<ToppingPieceData>(path));
        });
}

}  // namespace Code
