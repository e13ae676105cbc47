#pragma once

#include <string>

namespace Modules::Gpx {

// The games platform's settings: whether the platform is used, the game's id there and the web
// client id that server authorization codes are asked for (empty: none asked).
class IGpxSettings {
public:
    virtual ~IGpxSettings() = default;

    virtual bool IsGpxEnabled() const = 0;
    virtual std::string AppId() const = 0;
    virtual std::string WebClientId() const = 0;
};

}  // namespace Modules::Gpx
