#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace Engine {

// The registry of templates by path. Player::Reset clears it.
class Templates {
public:
    // Registers (or replaces) the template at `path`.
    static std::shared_ptr<const Template> Register(std::string path, Template::Builder builder);
    // None when nothing is registered at the path.
    static std::shared_ptr<const Template> Find(std::string_view path);
    static bool Unregister(std::string_view path);
    // Registered paths in registration order.
    static std::vector<std::string> Paths();
    static void Clear();
};

}  // namespace Engine
