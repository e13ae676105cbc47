/*
 * Reads an image's size from the start of PNG data without touching the pixels.
 */
#include "engine/ui/Texture2D.h"

#include "engine/Debug.h"

namespace Engine {

namespace {
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Widened before shifting, since a byte promoted to int could overflow at << 24. Bytes 00 00
    // 01 00 give 256.
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}
}  // namespace

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Covers the 8-byte signature, the first chunk's length and type, and the width and height at
    // 16 and 20, so the reads below stay in range.
    bool png = bytes.size() >= 24;
    for (std::size_t i = 0; png && i < 8; ++i) png = bytes[i] == kSignature[i];
    png = png && bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' && bytes[15] == 'R';
    if (!png) {
        Debug::LogError("Texture2D.LoadImage: the data is not a PNG image");
        return false;
    }
    std::uint32_t w = BigEndian32(bytes, 16);
    std::uint32_t h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        Debug::LogError("Texture2D.LoadImage: the PNG image has an unsupported size");
        return false;
    }
    // Stored only after both checks, so a failed load keeps the old size.
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    return true;
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
}

}  // namespace Engine
