/*
 * Fills a room's slots with catalogue entries matched by subcategory. Construct turns the
 * placeholder markers into slots, caches the sorted catalogue and then applies the current level;
 * UpToGrade relies on both lists being ready and can be called again later with animations. The
 * level itself lives in the inventory and is read afresh on each UpToGrade call.
 */
#include "game/metagame/MetagameRoomConstructor.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/metagame/ConstructionPlaceholder.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Inventory.h"

namespace Code {

// Slots and catalogue belong to the live interior; a copy collects its own.
MetagameRoomConstructor::MetagameRoomConstructor(const MetagameRoomConstructor& other) : Component(other) {}

std::vector<MetagameRoomConstructor::Element> MetagameRoomConstructor::SortedInteriorElements() {
    std::vector<Element> elements;
    // Without a content manager the result is empty. Entries are copied, so the list does not
    // depend on the manager's pointers afterwards.
    if (const ContentManager* content = RewardBoxSupport::TheContent())
        for (const Element* element : content->GetItems(ContentAsset::AssetType::InteriorObject))
            if (element != nullptr) elements.push_back(*element);
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.Info.Order < b.Info.Order; });
    return elements;
}

void MetagameRoomConstructor::Construct() {
    CollectSlots();
    contentElements = SortedInteriorElements();
    const auto balance = BalanceDataProvider::Instance();
    const int fixedGrade = balance ? balance->BarGradeLevel() : 0;
    // A fixed grade of 0 or less leaves the inventory's own level. It has to be stored before
    // UpToGrade, which reads the level back from the inventory.
    if (fixedGrade > 0)
        if (Inventory* inventory = RewardBoxSupport::TheInventory()) inventory->SetInteriorGrade(fixedGrade);
    UpToGrade({}, false);
}

void MetagameRoomConstructor::CollectSlots() {
    pivots.clear();
    for (auto* marker : gameObject()->GetComponentsInChildren<ConstructionPlaceholder>(true)) {
        const std::string& subcategory = marker->Subcategory();
        if (FindSlot(subcategory)) {
            Engine::Debug::LogError("[Interior] a second placeholder for subcategory: " + subcategory +
                                    "; the first is kept");
        } else {
            Engine::Transform* place = marker->transform();
            pivots.push_back(
                std::make_shared<PlaceholderInfo>(subcategory, place->position(), place->rotation(), place->parent()));
        }
        // Duplicates are destroyed as well; the pose and parent of a kept marker were read just
        // above, while it still existed.
        Destroy(marker->gameObject());
    }
}

std::shared_ptr<PlaceholderInfo> MetagameRoomConstructor::FindSlot(const std::string& subcategory) const {
    for (const auto& slot : pivots)
        if (slot->SubCategory == subcategory) return slot;
    return nullptr;
}

void MetagameRoomConstructor::UpToGrade(System::Action<> onFinish, bool withAnimations) {
    const Inventory* inventory = RewardBoxSupport::TheInventory();
    const int level = inventory != nullptr ? inventory->InteriorLevel() : 0;
    // The pointers lead into contentElements, so that vector must not change before the last
    // UpgradeTo call below.
    std::vector<std::pair<std::shared_ptr<PlaceholderInfo>, const Element*>> wanted;
    for (const Element& element : contentElements) {
        // Stopping here is right only because the list is sorted by order. At level 3, orders 1, 3
        // and 5 of one subcategory give 1, then 3 in its place, and 5 ends the loop.
        if (element.Info.Order > level) break;
        std::shared_ptr<PlaceholderInfo> slot = FindSlot(element.Info.SubCategory);
        if (!slot) {
            Engine::Debug::LogError("Can not find placeholder for subcategory: " + element.Info.SubCategory);
            continue;
        }
        auto same = std::find_if(wanted.begin(), wanted.end(), [&](const auto& entry) { return entry.first == slot; });
        if (same != wanted.end())
            same->second = &element;
        else
            wanted.emplace_back(slot, &element);
    }
    if (!withAnimations || wanted.empty()) {
        for (const auto& [slot, element] : wanted) slot->UpgradeTo(*element, {}, false);
        if (onFinish) onFinish();
        return;
    }
    struct Countdown {
        std::size_t left;
        System::Action<> onFinish;
    };
    // The full count is set before any slot starts, so a slot that reports during its own
    // UpgradeTo call cannot complete the total early. Three slots count 3, 2, 1, 0.
    auto countdown = std::make_shared<Countdown>(Countdown{wanted.size(), std::move(onFinish)});
    const System::Action<> reported([countdown] {
        // A report after zero is ignored; decrementing would wrap the unsigned counter.
        if (countdown->left == 0 || --countdown->left != 0) return;
        // The callback is moved out before it runs, so it runs once and the counter no longer
        // holds it.
        if (System::Action<> finished = std::exchange(countdown->onFinish, nullptr)) finished();
    });
    for (const auto& [slot, element] : wanted) slot->UpgradeTo(*element, reported, true);
}

int MetagameRoomConstructor::GetMaxGradeLevel() {
    if (contentElements.empty()) {
        if (!emptyCatalogueLogged)
            Engine::Debug::LogError("[Interior] the catalogue holds no interior object; no grade can be reached");
        emptyCatalogueLogged = true;
        return -1;
    }
    // The sort in SortedInteriorElements puts the largest order last.
    return contentElements.back().Info.Order;
}

int MetagameRoomConstructor::GetLastGradeLevel() const {
    int last = 0;
    for (const Element& element : contentElements) last = std::max(last, element.Info.Order);
    return last;
}

}  // namespace Code
