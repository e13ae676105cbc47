/*
 * Turns a shape's settings asset into a reusable template. Load reads the data, registers a
 * builder under the path if no template is there yet, and returns a new wrapper holding the path,
 * a copy of the data and the template. Build is what that builder runs to fill in the root object.
 */
#include "game/gameplay/ShapeTemplate.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/GameplayLayers.h"

namespace Code {

ShapeTemplate::ShapeTemplate(std::string path, ShapeData data, std::shared_ptr<const Engine::Template> prefab)
    : path_(std::move(path)), data_(std::move(data)), prefab_(std::move(prefab)) {}

std::shared_ptr<const ShapeTemplate> ShapeTemplate::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::shared_ptr<const ShapeData> data = Engine::Resources::Load<ShapeData>(path);
    if (!data) {
        Engine::Debug::LogError(fmt::format("ShapeTemplate: the shape settings asset '{}' is missing", path));
        return nullptr;
    }
    std::shared_ptr<const Engine::Template> prefab = Engine::Templates::Find(path);
    if (!prefab) {
        // Capturing the shared pointer by value keeps the data alive for as long as the builder is
        // held.
        prefab = Engine::Templates::Register(path, [data](Engine::GameObject& root) { Build(root, *data); });
    }
    return std::make_shared<ShapeTemplate>(path, *data, std::move(prefab));
}

void ShapeTemplate::Build(Engine::GameObject& root, const ShapeData& data) {
    for (const ShapeData::BoxData& box : data.colliders) {
        Engine::GameObject* part = Engine::GameObject::Create("collider", root.transform());
        if (!box.tag.empty()) part->SetTag(box.tag);
        part->SetLayer(GameplayLayers::Name());
        auto* collider = part->AddComponent<Engine::BoxCollider>();
        collider->SetCenter(box.center);
        collider->SetSize(box.size);
    }
    if (data.animated) root.AddComponent<Engine::Animator>();
    // Added after the colliders and animator because Shape::OnCreate searches for them. The fields
    // below are set later still, so code that runs while the component is being added cannot
    // depend on them.
    Shape* shape = root.AddComponent<Shape>();
    shape->Name = data.name.empty() ? root.name() : data.name;
    shape->LengthSize = data.lengthSize;
    shape->HasSet = data.hasSet;
    shape->selfType = data.selfType;
}

}  // namespace Code
