#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/pool/PoolUnit.h"
#include "framework/core/pool/UnitGroup.h"
#include "framework/core/pool/UnitKind.h"

namespace Modules::General::Pool {

class PoolManager;

// A named pool of the PoolManager: one UnitGroup per template, filed by the template's key (an
// engine object's instance id, any other object's address). Takes hand out the group's idle
// units oldest first or make new ones; Restore gives a taken object back. Main thread.
class Pool {
public:
    // The key of a template: engine objects by instance id, other objects by address.
    struct TemplateKey {
        bool engineObject = false;
        std::intptr_t value = 0;
        auto operator<=>(const TemplateKey&) const = default;
    };

    explicit Pool(PoolManager& poolManager);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    Engine::GameObject* TakeSceneObject(Engine::GameObject* sceneTemplate) { return TakeObject(sceneTemplate); }
    // A scene object or component copied from the template's group, or for other types a
    // default-constructed object (the template only names the group); null when none can be made.
    template <class T>
    T* TakeObject(T* unitTemplate) {
        PoolUnit* unit = GetUnitGroup(unitTemplate).TakeUnit(KindOf<T>());
        return unit ? unit->As<T>() : nullptr;
    }
    // Gives a taken object back; false for an object the pool does not know.
    template <class T>
    bool Restore(const T* target) {
        return RestoreByIdentity(IdentityOf(target));
    }
    // Clears the template's group and drops it once no unit of it works.
    template <class T>
    void ClearGroup(const T* unitTemplate, bool clearWorkList) {
        ClearGroupByKey(KeyOf(unitTemplate), clearWorkList);
    }
    // Clears every group; answers whether all of them were dropped (also when there were none).
    bool Clear(bool clearWorkList);

    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);
    template <class T>
    void SetRestoreComponentsForObject(T* unitTemplate, bool value) {
        GetUnitGroup(unitTemplate).restoreComponents = value;
    }
    bool restoreComponentsByDefault() const noexcept { return restoreComponentsByDefault_; }

    // Units that exist (made and not destroyed).
    int CreatedCount() const noexcept { return createdCount_; }
    // The template's group, or null.
    template <class T>
    UnitGroup* FindGroup(const T* unitTemplate) const {
        auto it = poolCache_.find(KeyOf(unitTemplate));
        return it == poolCache_.end() ? nullptr : it->second.get();
    }
    PoolManager& manager() const noexcept { return *poolManager_; }

    template <class T>
    static TemplateKey KeyOf(const T* unitTemplate) {
        if constexpr (std::is_base_of_v<Engine::Object, T>)
            return unitTemplate ? TemplateKey{true, unitTemplate->GetInstanceID()} : TemplateKey{true, 0};
        else
            return TemplateKey{false, reinterpret_cast<std::intptr_t>(unitTemplate)};
    }

    // Book-keeping of UnitGroup: a unit was made, or is destroyed or dropped.
    void NoteCreated(const std::shared_ptr<PoolUnit>& unit);
    void NoteDestroyed(const PoolUnit& unit);

private:
    template <class T>
    UnitGroup& GetUnitGroup(T* unitTemplate) {
        Engine::Object* engineTemplate = nullptr;
        if constexpr (std::is_base_of_v<Engine::Object, T>) engineTemplate = unitTemplate;
        return GroupFor(KeyOf(unitTemplate), engineTemplate);
    }
    UnitGroup& GroupFor(TemplateKey key, Engine::Object* engineTemplate);
    bool RestoreByIdentity(const void* identity);
    void ClearGroupByKey(TemplateKey key, bool clearWorkList);

    PoolManager* poolManager_;
    std::map<TemplateKey, std::unique_ptr<UnitGroup>> poolCache_;
    std::unordered_map<const void*, std::shared_ptr<PoolUnit>> unitGroupMark_;
    bool restoreComponentsByDefault_ = true;
    int createdCount_ = 0;
};

}  // namespace Modules::General::Pool
