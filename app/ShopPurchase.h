#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

// What the player owns and holds, taken before and after a tap to tell what it bought: exactly one
// item new to the owned lists (valves, cream skins, jams, shapes) while coins went. Main thread.
class ShopPurchase {
public:
    // The environment's inventory now; empty without one.
    static ShopPurchase Take();

    // "shop: bought 'v2' (valve) for 500", or none when `before` and now show no purchase.
    std::optional<std::string> Since(const ShopPurchase& before) const;

private:
    struct Owned {
        std::string type;  // "valve", "creamskin", "confiture", "shape"
        std::vector<std::string> names;
    };
    bool taken_ = false;
    int coins_ = 0;
    std::vector<Owned> owned_;
};

}  // namespace App
