/*
 * Looks up recorded poses by name and records new ones by walking a transform tree from its root.
 * Each record pairs a reference with local values.
 */
#include "game/shell/TransformsTreeSerializer.h"

#include <algorithm>

namespace Tarv {

namespace {

void Record(std::vector<TransformsTreeSerializer::TransformInfo>& data, Engine::Transform* node) {
    data.push_back({Engine::Ref<Engine::Transform>(node), node->localPosition(), node->localRotation(),
                    node->localScale()});
    // A root with children A and B, where A has child A1, is recorded as root, A, A1, B.
    for (int i = 0; i < node->childCount(); ++i) Record(data, node->GetChild(i));
}

}  // namespace

TransformsTreeSerializer::TransformVariant* TransformsTreeSerializer::FindByName(const std::string& name) {
    auto found = std::find_if(Variants.begin(), Variants.end(),
                              [&](const TransformVariant& v) { return v.Name == name; });
    // Points into Variants, so it is valid only until that vector is changed.
    return found == Variants.end() ? nullptr : &*found;
}

void TransformsTreeSerializer::FillVariantByCurrentState(TransformVariant& variant,
                                                         Engine::Transform* rootTransform) {
    variant.Data.clear();
    if (rootTransform != nullptr) Record(variant.Data, rootTransform);
}

}  // namespace Tarv
