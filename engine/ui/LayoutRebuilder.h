#pragma once

namespace Engine {

class RectTransform;

// Computes the layout of a rectangle's subtree at once: for each axis (horizontal first) the
// groups' inputs children first, then the groups and size fitters parents first.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void MarkLayoutForRebuild(RectTransform* rect) { ForceRebuildLayoutImmediate(rect); }
};

}  // namespace Engine
