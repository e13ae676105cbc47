#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A link of rich text: its id and the characters it spans in the parsed text.
struct TextLinkInfo {
    std::string id;
    std::string text;
    int firstCharacterIndex = 0;
    int characterCount = 0;
};

// One laid-out character of the parsed text.
struct TextCharacterInfo {
    char32_t character = 0;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    Color color;
    int linkIndex = -1;
    int line = 0;
    Rect box;  // in the rectangle's local space
};

// A text label. With rich text on, the tags <b>, <i>, <color=#RRGGBB[AA] or name>, <size=N or
// N%> and <link="id"> (or <link=id>) style their span; other tags stay as written.
//
// Layout is a simple monospace model: each character advances half its size, a line is as tall
// as its largest character times the line spacing, lines break at '\n' and, when wrapping,
// before the word that would cross the rectangle's width. Alignment places the block in the
// rectangle.
class Text : public Graphic {
public:
    const std::string& text() const noexcept { return text_; }
    virtual void SetText(std::string text) { text_ = std::move(text); }
    float fontSize = 14.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
    std::string fontName;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    bool richText = true;

    // The text without its tags (UTF-8).
    std::string GetParsedText() const;
    std::vector<TextLinkInfo> linkInfo() const;
    // Laid out in the current rectangle.
    std::vector<TextCharacterInfo> characters() const;
    // Size of the text laid out without wrapping.
    float preferredWidth() const;
    float preferredHeight() const;

    // The index in linkInfo() of the link under a screen point, or -1.
    int FindIntersectingLink(Vector2 screenPoint) const;
    // The id of the link under a screen point, empty when there is none.
    std::string LinkIdAt(Vector2 screenPoint) const;

private:
    struct Parsed;
    Parsed Parse() const;
    std::vector<TextCharacterInfo> Layout(bool wrap, float& width, float& height) const;

    std::string text_;
};

}  // namespace Engine
