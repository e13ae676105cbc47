#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/shell/ContentItemsLibrary.h"
#include "runtime/Delegate.h"

namespace Engine {
class Transform;
}

namespace Code {

class InteriorObjectAsset;

// One slot of the sweet-shop interior: where its object stands and which catalogue entry stands
// there now. An upgrade to an entry of no higher order than the current one only finishes. The
// new object comes from the entry's content item, made under the slot's parent; an item that does
// not load, has no template or is no interior object is logged and leaves the slot empty. Held by
// the interior's constructor through a shared_ptr; the animated steps hold it weakly. Main thread
// only.
class PlaceholderInfo : public std::enable_shared_from_this<PlaceholderInfo> {
public:
    using Element = ContentItemsLibrary::ContentItemsCollectionElement;

    PlaceholderInfo(std::string subCategory, Engine::Vector3 position, Engine::Quaternion rotation,
                    Engine::Transform* parent);

    std::string SubCategory;
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Ref<Engine::Transform> Parent;
    Engine::Ref<InteriorObjectAsset> InteriorObject;
    std::optional<Element> CurrentGradeElement;

    void UpgradeTo(const Element& gradeElement, System::Action<> onFinish, bool withAnimations);
    void DestroyInteriorObject();
    void DestroyInteriorObjectWithAnimation(System::Action<> onFinish);

private:
    void MakeObject(const Element& gradeElement);
};

}  // namespace Code
