#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Sizes a layout group should give this element; a negative value is unset (the element's
// content decides). ignoreLayout takes it out of its parent's layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace Engine
