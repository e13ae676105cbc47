#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };

// Picture data as far as the game reads it: a name and a size. Pixels are not decoded; loading
// PNG bytes reads the size from the header.
class Texture {
public:
    virtual ~Texture() = default;

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

protected:
    Texture() = default;
    Texture(int width, int height) : width_(width), height_(height) {}
    int width_ = 0;
    int height_ = 0;
};

class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height) : Texture(width < 0 ? 0 : width, height < 0 ? 0 : height) {}

    // Takes the size from PNG bytes; false (size unchanged, error logged) for anything else.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);
    void Reinitialize(int width, int height);
};

}  // namespace Engine
