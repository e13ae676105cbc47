/*
 * Checks that a texture takes its size from PNG header bytes and keeps it when later data is
 * refused, and that a sprite's size and pivot come from its rectangle.
 */
#include "engine/ui/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

class TextureTest : public Testing::EngineFixture {};

// Builds only the start of a PNG, with no pixel data: the size is all that the tests read back.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 258 becomes 0, 0, 1, 2.
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

TEST_F(TextureTest, LoadImageTakesThePngSizeAndRefusesOtherData) {
    Engine::Texture2D texture(4, 4);
    EXPECT_TRUE(texture.LoadImage(PngHeader(640, 258)));
    EXPECT_EQ(texture.width(), 640);
    EXPECT_EQ(texture.height(), 258);

    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(texture.LoadImage(jpeg));
    EXPECT_FALSE(texture.LoadImage({}));
    EXPECT_FALSE(texture.LoadImage(PngHeader(0, 10)));
    // The three refused loads leave the earlier size in place, and each logs one error.
    EXPECT_EQ(texture.width(), 640);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 3u);
}

TEST_F(TextureTest, SpriteSizeComesFromItsRectangle) {
    auto texture = std::make_shared<Engine::Texture2D>(256, 128);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 200, 100), Engine::Vector2(0.5f, 0.0f), 50.0f);
    // 200 x 100 pixels at 50 pixels per unit give 4 x 2, whatever the texture's own size. The
    // pivot goes in as a fraction and comes back in pixels: 0.5 * 200 = 100.
    EXPECT_EQ(sprite->size(), Engine::Vector2(4, 2));
    EXPECT_EQ(sprite->pivot(), Engine::Vector2(100, 0));
    EXPECT_EQ(sprite->texture()->width(), 256);
}

}  // namespace
