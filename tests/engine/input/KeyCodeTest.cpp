/*
 * Checks that key names convert to key codes in any letter case and back again, and that a text
 * which is not exactly a known name gives no key.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::KeyCode;

TEST(KeyCodeTest, NamesReadBackInAnyCaseAndUnknownOnesAreNone) {
    const struct {
        const char* text;
        std::optional<KeyCode> key;
    } cases[] = {
        {"Space", KeyCode::Space},   {"space", KeyCode::Space},  {"ESCAPE", KeyCode::Escape},
        {"a", KeyCode::A},           {"Z", KeyCode::Z},          {"Alpha0", KeyCode::Alpha0},
        {"alpha9", KeyCode::Alpha9}, {"F12", KeyCode::F12},      {"LeftArrow", KeyCode::LeftArrow},
        {"Menu", KeyCode::Menu},     {"None", std::nullopt},     {"", std::nullopt},
        {"Spac", std::nullopt},      {"Spacebar", std::nullopt}, {"F13", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::KeyCodeFromName(c.text), c.key) << c.text;
        // Entries without a key are skipped, since an empty optional must not be dereferenced.
        // Shortened or lengthened names such as Spac and Spacebar are among them.
        if (c.key) {
            EXPECT_EQ(Engine::KeyCodeFromName(Engine::ToString(*c.key)), c.key) << c.text;
        }
    }
    EXPECT_EQ(Engine::ToString(KeyCode::LeftShift), "LeftShift");
    EXPECT_EQ(Engine::ToString(KeyCode::None), "");
}

}  // namespace
