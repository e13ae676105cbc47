#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/metagame/PlaceholderInfo.h"
#include "runtime/Delegate.h"

namespace Code {

// The sweet-shop interior: one slot per ConstructionPlaceholder under this object (the first
// marker of a subcategory wins; a second is logged), each showing the interior object of its
// subcategory with the highest order not above the inventory's interior level (the later entry
// of the catalogue on equal orders). Construct builds it at once; UpToGrade brings every slot to
// the current level and runs onFinish once every slot has finished, at once when no slot wants
// anything. Called by the metagame controller. Main thread only.
class MetagameRoomConstructor : public Engine::Component {
public:
    using Element = PlaceholderInfo::Element;

    MetagameRoomConstructor() = default;
    MetagameRoomConstructor(const MetagameRoomConstructor& other);

    // Collects the slots, reads the catalogue, applies the balance's fixed grade, then builds the
    // interior without animations.
    void Construct();
    void UpToGrade(System::Action<> onFinish, bool withAnimations);
    // The highest order of any interior object; -1 (logged once) when the catalogue has none.
    int GetMaxGradeLevel();
    // The largest order of the interior objects, at least 0.
    int GetLastGradeLevel() const;

    // The slots in marker order.
    const std::vector<std::shared_ptr<PlaceholderInfo>>& Slots() const { return pivots; }
    std::shared_ptr<PlaceholderInfo> FindSlot(const std::string& subcategory) const;
    const std::vector<Element>& ContentElements() const { return contentElements; }

    // The interior entries sorted by order, stably (catalogue order among equal orders).
    static std::vector<Element> SortedInteriorElements();

private:
    void CollectSlots();

    std::vector<std::shared_ptr<PlaceholderInfo>> pivots;
    std::vector<Element> contentElements;
    bool emptyCatalogueLogged = false;
};

}  // namespace Code
