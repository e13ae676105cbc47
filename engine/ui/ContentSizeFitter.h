#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Sizes its own rectangle to its content (its layout group, text or image) during layout.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Layout step for one axis (0 horizontal, 1 vertical).
    void SetLayout(int axis);
};

}  // namespace Engine
