/*
 * Builds the interior world that metagame tests run in, from three fields a test can change: the
 * catalogue, the squash length and the bar grade. BeforeEnvironment turns them into balance data,
 * a content library, content items and object templates, tied together by matching path strings.
 * The remaining helpers work on the result: one makes a room current, one lays out markers under a
 * constructor, and one reads back what stands in its slots. Later changes to the fields don't
 * reach what was already built.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/metagame/ConstructionPlaceholder.h"
#include "game/metagame/InteriorObjectAsset.h"
#include "game/metagame/InteriorUpgradeAnimation.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/RoomManager.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace Testing {

// A sweet shop for tests: a catalogue of interior objects (name, subcategory, order), each made
// from a template "Test/Interior/<name>" with a body whose squash lasts `squashSeconds` each way
// (linear curves); shapes "s0" and "s1"; a current metagame room with a context; and helpers that
// build an interior from slot names and a controller over it.
struct InteriorEntry {
    std::string name;
    std::string subCategory;
    int order;
};

class MetagameSceneFixture : public BoxFixture {
protected:
    using Interior = InteriorEntry;

    // Reads barGradeLevel, interiors and, through RegisterInteriorTemplate, squashSeconds, so a
    // derived test must set its own values before this runs.
    void BeforeEnvironment() override {
        auto data = std::make_shared<Code::BalanceData>();
        data->barGradeLevel = barGradeLevel;
        Code::BalanceDataProvider::Create(data);
        std::vector<LibraryEntry> entries;
        for (const Interior& item : interiors)
            entries.push_back({"/Interior/" + item.name, item.name, Code::ContentAsset::AssetType::InteriorObject,
                               item.order, true, {}, item.subCategory});
        entries.push_back({"/Shapes/s0", "s0", Code::ContentAsset::AssetType::Shape, 0});
        entries.push_back({"/Shapes/s1", "s1", Code::ContentAsset::AssetType::Shape, 1});
        RegisterContentLibrary(config->GetContentLibraryPath(), entries);
        // Opened on the path registered just above, so registration has to come first. Walking its
        // elements, not the interiors list, lets ItemPath give the key each item is stored under.
        const Code::ContentManager paths(config->GetContentLibraryPath());
        for (const auto& element : paths.Library().Elements) {
            // The two shapes are library entries only; they get no content item or template here.
            if (element.Info.AssetType != Code::ContentAsset::AssetType::InteriorObject) continue;
            auto item = std::make_shared<Code::ContentItem>();
            item->Info = element.Info;
            // Must spell the same path that RegisterInteriorTemplate registers: "counter0" gives
            // "Test/Interior/counter0" in both places.
            item->Asset = Engine::AssetRef<Code::ContentAsset>("Test/Interior/" + element.Info.Name);
            Engine::Resources::Add(paths.ItemPath(element), item);
            RegisterInteriorTemplate(element.Info.Name);
        }
    }
    void TearDown() override {
        Code::BalanceDataProvider::Clear();
        BoxFixture::TearDown();
    }

    void RegisterInteriorTemplate(const std::string& name) {
        // A copy for the lambda to capture, so the template keeps the length it was registered
        // with and holds no pointer to the fixture.
        const float seconds = squashSeconds;
        Engine::Templates::Register("Test/Interior/" + name, [seconds](Engine::GameObject& root) {
            root.AddComponent<Code::InteriorObjectAsset>();
            Engine::GameObject* body = Engine::GameObject::Create("Body", root.transform());
            body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>("Test"));
            auto* animation = body->AddComponent<Code::InteriorUpgradeAnimation>();
            animation->pivot = {0.0f, 2.0f, 0.0f};
            // Scale grows from 0 to 1 over the squash length, and the destroy curve below mirrors
            // it: with 0.5 seconds both stand at 0.5 after a quarter of a second.
            animation->CreatingScaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, seconds, 1.0f);
            animation->DestroyScaleCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, seconds, 0.0f);
        });
    }

    // The current room: the metagame room with this result and delivery.
    Code::MetagameRoom& EnterRoom(Code::MetagameRoomContext::GameplaySessionResult result =
                                      Code::MetagameRoomContext::GameplaySessionResult::None,
                                  bool withItem = false) {
        auto room = std::make_shared<Code::MetagameRoom>();
        // Without withItem the context gets a null delivery, not an empty one.
        room->Context = std::make_shared<Code::MetagameRoomContext>(
            result, withItem ? std::make_shared<const Code::ContentItemInfo>(InfoOf({"/Shapes/s0", "s0"})) : nullptr);
        env->Rooms->SetCurrentRoom(room);
        // The caller gets a reference without ownership, good only while the room is still held
        // elsewhere.
        return *room;
    }

    // An interior under a new object with one marker per slot name, in order.
    Code::MetagameRoomConstructor* MakeInterior(const std::vector<std::string>& slots) {
        auto* root = Engine::GameObject::Create("Interior");
        // Added before its markers exist, so they can be found only by work done after this
        // function has created them.
        auto* constructor = root->AddComponent<Code::MetagameRoomConstructor>();
        for (const auto& slot : slots)
            Engine::GameObject::Create("Marker " + slot, root->transform())
                ->AddComponent<Code::ConstructionPlaceholder>()
                ->subcategory = slot;
        return constructor;
    }

    // The object standing in each slot ("" for none), by slot name.
    static std::map<std::string, std::string> StandingIn(const Code::MetagameRoomConstructor& constructor) {
        std::map<std::string, std::string> standing;
        // Slots are keyed by subcategory, so of two slots sharing one the later wins. The grade
        // element is read only when an object stands there.
        for (const auto& slot : constructor.Slots())
            standing[slot->SubCategory] =
                slot->InteriorObject ? slot->CurrentGradeElement->Info.Name : std::string();
        return standing;
    }

    std::vector<Interior> interiors = {{"counter0", "Counter", 0}, {"shelf1", "Shelf", 1}, {"case2", "Case", 2}};
    float squashSeconds = 0.5f;
    int barGradeLevel = 0;
};

}  // namespace Testing
