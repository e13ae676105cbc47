/*
 * Maps layer names to numbers and masks through one shared table of 32 slots. Access to the table
 * happens under its mutex, and a player reset refills it with the built-in names.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <mutex>

#include "engine/Debug.h"
#include "engine/core/Player.h"

namespace Engine {

namespace {

constexpr int kLayers = 32;

struct Names {
    std::mutex mutex;
    std::array<std::string, kLayers> names;
    Names() { Fill(); }
    void Fill() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

Names& Table() {
    // The table is created once on first use and never deleted, so the reset callback's pointer to
    // it stays valid until the process ends.
    static Names* table = [] {
        auto* made = new Names();
        Player::AddResetCallback([made] {
            std::lock_guard lock(made->mutex);
            made->Fill();
        });
        return made;
    }();
    return *table;
}

bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Each layer contributes one bit: "Water" (4) and "UI" (5) give 16 | 32 = 48. A name
        // listed twice changes nothing.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    Names& table = Table();
    std::lock_guard lock(table.mutex);
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < kLayers; ++i)
        if (table.names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayers) return {};
    Names& table = Table();
    std::lock_guard lock(table.mutex);
    return table.names[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayers || IsBuiltIn(layer)) {
        Debug::LogError("Layer " + std::to_string(layer) + " is not a user layer");
        return;
    }
    Names& table = Table();
    std::lock_guard lock(table.mutex);
    table.names[layer] = std::move(name);
}

void LayerMask::ResetNames() {
    Names& table = Table();
    std::lock_guard lock(table.mutex);
    table.Fill();
}

}  // namespace Engine
