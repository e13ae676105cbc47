/*
 * Turns the settings records of cream skins, valves and toppings into template objects and
 * registers their content assets under the records' own paths. Register walks the catalogue, picks
 * a maker by type and points the item at the registered template. The table remembers the asset
 * and item of each path, so that repeated calls skip finished work and an engine reset can undo
 * the registrations.
 */
#include "game/gameplay/GameplayContentTemplates.h"

#include <map>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/CreamMeshBuilder.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/CreamSkinAsset.h"
#include "game/gameplay/FinishingTemplates.h"
#include "game/gameplay/ValveAsset.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"

namespace Code {

namespace {

constexpr const char* kShader = "Creamline/Cream";

struct Registered {
    // Register tests this before skipping a path; an entry whose reference has become empty gets
    // its template made again.
    Engine::Ref<ContentAsset> asset;
    // Kept so that the reset callback can replace the asset reference in the very item Register
    // changed.
    std::shared_ptr<ContentItem> item;
};

std::map<std::string, Registered>& Table() {
    // Allocated once and not deleted, so the table stays usable while other static objects are
    // being destroyed.
    static auto* table = new std::map<std::string, Registered>();
    return *table;
}

void ForgetOnReset() {
    // The static's initialiser runs once, so repeated Register calls still add a single reset
    // callback.
    static const bool installed = [] {
        Engine::Player::AddResetCallback([] {
            for (auto& [path, entry] : Table()) {
                // The registry entry and the item's reference are undone while the table still
                // holds them; clearing comes last.
                Engine::Resources::Remove(path);
                if (entry.item) entry.item->Asset = Engine::AssetRef<ContentAsset>(path);
            }
            Table().clear();
        });
        return true;
    }();
    (void)installed;
}

std::shared_ptr<const CreamSkinMeshBuilder> BuilderNamed(const std::string& name, const std::string& path) {
    if (name == "Stars") return std::make_shared<CreamStarsMeshBuilder>();
    if (name != "Cylinder")
        Engine::Debug::LogError(fmt::format("cream skin '{}': unknown builder '{}'; the cylinder is used", path, name));
    return std::make_shared<CreamCylinderMeshBuilder>();
}

Engine::GameObject* TemplateObject(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetActive(false);
    Engine::Object::DontDestroyOnLoad(object);
    return object;
}

std::shared_ptr<Engine::Material> MaterialOf(const Engine::Color& color) {
    auto material = std::make_shared<Engine::Material>(kShader);
    material->SetColor("_MainColor", color);
    return material;
}

ContentAsset* MakeCreamSkin(const std::string& path, const ContentItemInfo& info) {
    const std::shared_ptr<const CreamSkinData> data = Engine::Resources::Load<CreamSkinData>(path);
    // Leaving before TemplateObject is called means a path without a record leaves no stray object
    // in the scene.
    if (!data) return nullptr;
    auto* skin = TemplateObject(info.Name)->AddComponent<CreamSkinAsset>();
    skin->Material = MaterialOf(data->color);
    skin->SkinMeshGenerator = BuilderNamed(data->builder, path);
    // Copies only the CreamSkinValues part of the record; builder and colour were already turned
    // into the generator and material above.
    static_cast<CreamSkinValues&>(*skin) = *data;
    return skin;
}

ContentAsset* MakeValveSkin(const std::string& path, const ContentItemInfo& info) {
    const std::shared_ptr<const ValveSkinData> data = Engine::Resources::Load<ValveSkinData>(path);
    if (!data) return nullptr;
    Engine::GameObject* object = TemplateObject(info.Name);
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(data->color));
    return object->AddComponent<ValveAsset>();
}

// A topping: its content asset, and its small piece on a child.
ContentAsset* MakeConfiture(const std::string& path, const ContentItemInfo& info) {
    const std::shared_ptr<const ToppingPieceData> data = Engine::Resources::Load<ToppingPieceData>(path);
    if (!data) return nullptr;
    Engine::GameObject* object = TemplateObject(info.Name);
    FinishingTemplates::BuildPiece(*Engine::GameObject::Create("Piece", object->transform()), *data);
    return object->AddComponent<ConfitureAsset>();
}

ContentAsset* MakeTemplate(ContentAsset::AssetType type, const std::string& path, const ContentItemInfo& info) {
    switch (type) {
        case ContentAsset::AssetType::CreamSkin: return MakeCreamSkin(path, info);
        case ContentAsset::AssetType::Valve: return MakeValveSkin(path, info);
        // Register passes three types, so the default branch stands for Confiture.
        default: return MakeConfiture(path, info);
    }
}

}  // namespace

void GameplayContentTemplates::Register(const ContentManager& content) {
    ForgetOnReset();
    using AssetType = ContentAsset::AssetType;
    for (const AssetType type : {AssetType::CreamSkin, AssetType::Valve, AssetType::Confiture}) {
        for (const ContentManager::Element* element : content.GetItems(type)) {
            const std::shared_ptr<ContentItem> item = Engine::Resources::Load<ContentItem>(content.ItemPath(*element));
            if (!item || item->Asset.Path().empty()) continue;
            const std::string path = item->Asset.Path();
            auto found = Table().find(path);
            if (found != Table().end() && found->second.asset) continue;
            // Something else registered there (a test's own template) stays.
            if (found == Table().end() && Engine::ResourcesDetail::FindRegistered(path).Cast<ContentAsset>()) continue;
            ContentAsset* asset = MakeTemplate(type, path, element->Info);
            // Without a record nothing is stored in the table and the item is untouched, so the
            // next Register call tries this path again.
            if (!asset) continue;
            asset->Name = element->Info.Name;
            // The shared pointer is built on an empty owner, so it points at the asset without
            // owning it. The component belongs to its game object, and dropping the registry entry
            // must not delete it.
            Engine::Resources::Add(path, std::shared_ptr<ContentAsset>(std::shared_ptr<void>(), asset));
            item->Asset = Engine::AssetRef<ContentAsset>(path);
            // Written last, so only a path that has been fully registered counts as done.
            Table()[path] = Registered{Engine::Ref<ContentAsset>(asset), item};
        }
    }
}

const CreamSkinMeshBuilder& GameplayContentTemplates::DefaultCreamBuilder() {
    // Made on the first call and shared by later ones, so callers can hold the reference without
    // owning the builder.
    static const CreamStarsMeshBuilder stars;
    return stars;
}

}  // namespace Code
