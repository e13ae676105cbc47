#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Code {

// Marks where the interior object of one subcategory stands (its position, rotation and parent).
// The interior's constructor reads the markers once and removes them. Main thread only.
class ConstructionPlaceholder : public Engine::Component {
public:
    ConstructionPlaceholder() = default;
    ConstructionPlaceholder(const ConstructionPlaceholder& other) = default;

    std::string subcategory;
    const std::string& Subcategory() const { return subcategory; }
};

}  // namespace Code
