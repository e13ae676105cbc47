/*
 * Describes one splash-image slot and holds the texture assigned to it. The description, property
 * name, size, orientation and device are set by the constructor and have no setters; the texture
 * starts out null and can be replaced at any time. A slot may have no fixed size, which is stored
 * as zero width and height.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Engine {
// A forward declaration is enough here, since a std::shared_ptr member may hold an incomplete
// type.
class Texture2D;
}

namespace Modules::Atrium {

enum class PlatformSplashOrientation : std::int32_t { Universal = 0, Portrait = 1, Landscape = 2 };

const char* ToString(PlatformSplashOrientation orientation);

// One splash-image slot of a platform.
class PlatformSplash {
public:
    PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height, int targetDevice,
                   PlatformSplashOrientation orientation)
        : description_(std::move(description)),
          serializedPropertyName_(std::move(serializedPropertyName)),
          width_(width),
          height_(height),
          orientation_(orientation),
          targetDevice_(targetDevice) {}
    // For a slot of any size: 0 by 0 makes HasFixedSize answer false, and ToString then leaves the
    // size out.
    PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                   PlatformSplashOrientation orientation)
        : PlatformSplash(std::move(serializedPropertyName), std::move(description), 0, 0, targetDevice, orientation) {}

    const std::string& Description() const { return description_; }
    const std::string& SerializedPropertyName() const { return serializedPropertyName_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    PlatformSplashOrientation Orientation() const { return orientation_; }
    int TargetDevice() const { return targetDevice_; }
    const std::shared_ptr<Engine::Texture2D>& Texture() const { return texture_; }
    // Gives up this slot's share of the previous texture; null clears the slot.
    void Texture(std::shared_ptr<Engine::Texture2D> value) { texture_ = std::move(value); }
    // Both sides must be positive, so 1080 by 0 counts as having no fixed size.
    bool HasFixedSize() const { return width_ > 0 && height_ > 0; }

    // "Phone (1080x1920, Portrait)"; the empty text without description, size or orientation.
    std::string ToString() const;

private:
    std::string description_;
    std::string serializedPropertyName_;
    int width_;
    int height_;
    PlatformSplashOrientation orientation_;
    int targetDevice_;
    std::shared_ptr<Engine::Texture2D> texture_;
};

}  // namespace Modules::Atrium
