#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A bit set of the 32 object layers, and the layer names. Layers 0 "Default", 1
// "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; the others are
// named by the project with SetLayerName (Player::Reset restores the built-in list).
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a user layer (3 or 6..31); an out-of-range layer is refused with an error.
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace Engine
