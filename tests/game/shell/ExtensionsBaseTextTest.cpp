/*
 * Tests the helpers that wrap text in rich-text tags, either one tag at a time or from a compact
 * format such as "color:red;size:20". They work on plain strings, so no engine fixture is needed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "game/shell/ExtensionsBaseText.h"

namespace {

namespace Ext = Tarv::ExtensionsBase;
using Tarv::TextParameter;

TEST(ExtensionsBaseTextTest, FormatStringNestsColourSizeThenStyles) {
    // The nesting is fixed, whatever the order in the format: colour innermost, then size, then
    // the styles in their listed order. For "style:b,i;size:20;color:red" the text is wrapped in
    // color, size, b and last i. Keys match in any case, the first of two colours wins, and
    // unknown keys, keys without a value and empty parts are skipped.
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"", "t"},
        {"weight:bold;font:x", "t"},
        {"color:magenta", "<color=magenta>t</color>"},
        {"color:red;size:20;style:b,i", "<i><b><size=20><color=red>t</color></size></b></i>"},
        {"style:b,i;size:20;color:red", "<i><b><size=20><color=red>t</color></size></b></i>"},
        {"COLOR:cyan;Size:12", "<size=12><color=cyan>t</color></size>"},
        {"color:red;color:blue", "<color=red>t</color>"},
        {"color", "t"},
        {"color:#00FF00FF", "<color=#00FF00FF>t</color>"},
        {"style:b,,i;", "<i><b>t</b></i>"},
        {";;size:3;", "<size=3>t</size>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::FormatString("t", c.format), c.expected) << c.format;
}

TEST(ExtensionsBaseTextTest, FormatStringFromParts) {
    const std::map<TextParameter, std::string> parts = {{TextParameter::Style, "u"}, {TextParameter::Color, "yellow"}};
    EXPECT_EQ(Ext::FormatString("x", parts), "<u><color=yellow>x</color></u>");
    EXPECT_EQ(Ext::FormatString("x", std::map<TextParameter, std::string>{}), "x");
}

TEST(ExtensionsBaseTextTest, ColourAndSizeTags) {
    EXPECT_EQ(Ext::Color("a", Engine::Color::blue), "<color=#0000FFFF>a</color>");
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128, or 80 in hex.
    EXPECT_EQ(Ext::Color("a", Engine::Color(1.0f, 0.5f, 0.0f, 1.0f)), "<color=#FF8000FF>a</color>");
    EXPECT_EQ(Ext::Color("a", "red"), "<color=red>a</color>");
    // Invariant numbers, so the tag reads the same in every culture.
    EXPECT_EQ(Ext::Size("a", 1.5f), "<size=1.5>a</size>");
    // The float must print in its short form; widened to a double it would show extra digits after
    // 0.1.
    EXPECT_EQ(Ext::Size("a", 0.1f), "<size=0.1>a</size>");
    EXPECT_EQ(Ext::Size("a", 20.0f), "<size=20>a</size>");
}

TEST(ExtensionsBaseTextTest, NullOrEmpty) {
    EXPECT_TRUE(Ext::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(Ext::IsNullOrEmpty(std::string()));
    // Blank text counts as content, as nothing is trimmed.
    EXPECT_FALSE(Ext::IsNullOrEmpty(std::string(" ")));
}

}  // namespace
