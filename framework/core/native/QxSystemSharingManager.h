#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Modules::General {

// The native share sheet; sharing does nothing on this platform.
class QxSystemSharingManager {
public:
    static void Share(const std::string&, const std::string&, const std::string&) {}
    static void Share(const std::string&, const std::shared_ptr<Engine::Texture2D>&, const std::string&) {}
    static void Share(const std::string&, const std::vector<std::uint8_t>&, int, int, const std::string&) {}
};

}  // namespace Modules::General
