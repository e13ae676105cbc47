#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Texture2D;

// What the social platform tells about an achievement whatever the player's progress: its id,
// title, picture, the descriptions before and after it is achieved, whether it is hidden and the
// points it is worth. Implemented by the platform in use.
class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;

    virtual std::string id() const = 0;
    virtual void id(std::string value) = 0;
    virtual std::string title() const = 0;
    virtual std::shared_ptr<Texture2D> image() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual std::int32_t points() const = 0;
};

}  // namespace Engine
