/*
 * Checks the text component from markup to layout: which tags are consumed, how the remaining
 * characters are styled and placed, and which link lies under a screen point. MakeLabel fixes the
 * font size and the rectangle, so the expected positions can be counted in characters of 10 x 20
 * pixels. Layout results are read again after a property changes, because they depend on the
 * current settings.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using Engine::Color;
using Engine::Text;
using Engine::Vector2;

namespace {

class TextTest : public Testing::UiFixture {
protected:
    // A label whose rectangle spans screen x 100..300, y 500..600 (upper-left aligned).
    Text* MakeLabel(const std::string& text) {
        Engine::Canvas* canvas = MakeCanvas("canvas");
        auto* rt = MakeRect("label", canvas->transform(), Vector2(100, 500), Vector2(200, 100));
        Text* label = rt->gameObject()->AddComponent<Text>();
        label->fontSize = 20.0f;
        label->SetText(text);
        return label;
    }
};

TEST_F(TextTest, RichTextTagsStyleTheirSpansAndUnknownTagsStay) {
    Text* label = MakeLabel("a<b>b</b><i>c</i><color=#FF000080>d</color><size=40>e</size><u>f</u>");
    EXPECT_EQ(label->GetParsedText(), "abcde<u>f</u>");
    auto chars = label->characters();
    // Five styled letters plus the eight characters of the unknown <u>f</u>, which count as plain
    // text.
    ASSERT_EQ(chars.size(), 13u);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_TRUE(chars[2].italic);
    EXPECT_FALSE(chars[2].bold);
    EXPECT_NEAR(chars[3].color.r, 1.0f, 1e-6f);
    // The last two hex digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(chars[3].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(chars[4].size, 40.0f);
    // The '<' of the unknown tag: the size is back to the label's 20 once </size> has closed the
    // span.
    EXPECT_FLOAT_EQ(chars[5].size, 20.0f);

    label->richText = false;
    EXPECT_EQ(label->GetParsedText(), label->text());
}

TEST_F(TextTest, LinksAreFoundUnderScreenPoints) {
    // 20 px characters advance 10 px: "Read " is x 100..150, the link x 150..240 on the first line.
    Text* label = MakeLabel(R"(Read <link="TermsOfUse">the terms</link> and <link=PrivacyPolicy>privacy</link>)");
    auto links = label->linkInfo();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "TermsOfUse");
    EXPECT_EQ(links[0].text, "the terms");
    EXPECT_EQ(links[1].id, "PrivacyPolicy");

    // Lines hang from the top edge at y 600 and are 20 high, so y 590 is in the first line and 570
    // in the second. x 155 and 235 hit the first and last letter of the link.
    EXPECT_EQ(label->LinkIdAt(Vector2(155, 590)), "TermsOfUse");
    EXPECT_EQ(label->LinkIdAt(Vector2(235, 590)), "TermsOfUse");
    EXPECT_EQ(label->LinkIdAt(Vector2(120, 590)), "");
    // "Read the terms and " is 19 characters = 190 px; " privacy" does not fit and wraps.
    EXPECT_EQ(label->LinkIdAt(Vector2(105, 570)), "PrivacyPolicy");
    // y 530 is below both lines but still inside the rectangle.
    EXPECT_EQ(label->FindIntersectingLink(Vector2(105, 530)), -1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text* label = MakeLabel("abcd");  // 40 x 20
    label->alignment = Engine::TextAnchor::MiddleCenter;
    auto chars = label->characters();
    ASSERT_EQ(chars.size(), 4u);
    // The rectangle is 200 x 100 with its pivot at the lower left.
    EXPECT_FLOAT_EQ(chars[0].box.x, 80.0f);
    EXPECT_FLOAT_EQ(chars[0].box.y, 40.0f);
    label->alignment = Engine::TextAnchor::LowerRight;
    chars = label->characters();
    EXPECT_FLOAT_EQ(chars[3].box.xMax(), 200.0f);
    EXPECT_FLOAT_EQ(chars[3].box.yMin(), 0.0f);
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40.0f);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 20.0f);
}

TEST_F(TextTest, BrokenMarkupAndBytesAreShownNotLost) {
    Text* label = MakeLabel("x<color=nonsense>y</color><size=-3>z<b");
    // An opening tag with an unusable value stays as text, yet the </color> after it is still
    // consumed.
    EXPECT_EQ(label->GetParsedText(), "x<color=nonsense>y<size=-3>z<b");
    label->SetText(std::string("a\xC3\xA9") + "\xFF");
    // The letter a, one two-byte UTF-8 character, and the stray byte as a character of its own.
    EXPECT_EQ(label->characters().size(), 3u);
}

}  // namespace
