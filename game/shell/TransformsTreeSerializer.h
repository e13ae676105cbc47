#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarv {

// Named poses of a tree of scene objects (the camera views of the gameplay scene), authored in
// the scene. TransformsTreeSerializerComponent applies them. Main thread.
class TransformsTreeSerializer : public Engine::Component {
public:
    struct TransformInfo {
        Engine::Ref<Engine::Transform> Transform;
        Engine::Vector3 LocalPosition;
        Engine::Quaternion LocalRotation = Engine::Quaternion::identity;
        Engine::Vector3 LocalScale = Engine::Vector3::one;
    };

    struct TransformVariant {
        std::string Name = "noname";
        std::vector<TransformInfo> Data;
    };

    std::vector<TransformVariant> Variants;

    // The first variant of that name, or null.
    TransformVariant* FindByName(const std::string& name);
    // Records the local pose of the root and all its descendants, each object before its
    // children and children in index order, in place of the variant's data (authoring).
    static void FillVariantByCurrentState(TransformVariant& variant, Engine::Transform* rootTransform);
};

}  // namespace Tarv
