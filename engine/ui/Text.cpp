/*
 * Turns marked-up UTF-8 text into positioned characters and finds links under screen points. Parse
 * strips the tags and gives each character its style and link index; Layout breaks those
 * characters into lines and places their boxes in the rectangle. The public queries run on these
 * two steps, and nothing is cached, so each call sees the current text, style fields and rectangle
 * but pays for the whole pass again. A link index means the same entry in the characters and in
 * linkInfo() as long as the text and rich text setting stay unchanged.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

struct Text::Parsed {
    std::vector<TextCharacterInfo> chars;
    std::vector<TextLinkInfo> links;
};

namespace {

// The lead byte carries the length mark and the top bits, and each following byte carries six
// more. U+00E9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at i (a broken sequence gives U+FFFD for one byte).
char32_t DecodeUtf8(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence. The index must be inside the string on entry.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. For 0xC3 0xA9 that is 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((n >> 6) != 2) {
            // Stepping over the lead byte alone lets the byte that broke the sequence be decoded
            // on its own, so a plain letter after it survives.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::string Unquote(std::string v) {
    // The length test keeps a lone quote from counting as both its opening and closing mark.
    // Unmatched quotes stay in the value.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseHex(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Checked up front because strtoul would accept signs and leading spaces, or stop early
    // without an error.
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto byte = [&](std::size_t at) { return static_cast<float>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    // "FF8000" gives 1, 128 / 255 and 0, with alpha 1 because no fourth pair is present.
    out = Color(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f);
    return true;
}

bool ParseColor(const std::string& value, Color& out) {
    std::string v = Unquote(value);
    if (!v.empty() && v[0] == '#') return ParseHex(v.substr(1), out);
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNamed[] = {{"red", Color::red},       {"green", Color::green},   {"blue", Color::blue},
                                   {"white", Color::white},   {"black", Color::black},   {"yellow", Color::yellow},
                                   {"cyan", Color::cyan},     {"magenta", Color::magenta}, {"grey", Color::grey},
                                   {"gray", Color::gray},     {"clear", Color::clear}};
    // Names match by exact case, and out is left alone when none fits.
    for (const Named& n : kNamed)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

bool ParseSize(const std::string& value, float base, float& out) {
    std::string v = Unquote(value);
    if (v.empty()) return false;
    bool percent = v.back() == '%';
    if (percent) v.pop_back();
    char* end = nullptr;
    float n = std::strtof(v.c_str(), &end);
    // Rejects values without a number, trailing text such as "20px", and zero, negative or NaN
    // sizes. The upper limit applies to the number as written, before any percentage is taken.
    if (end == v.c_str() || *end != '\0' || !(n > 0.0f) || n > 10000.0f) return false;
    // A percentage is relative to the enclosing size: "150%" inside size 20 gives 30.
    out = percent ? base * n / 100.0f : n;
    return true;
}

}  // namespace

Text::Parsed Text::Parse() const {
    Parsed p;
    bool baseBold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    bool baseItalic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    int bold = 0, italic = 0;
    // The first entry of each stack is the label's own style. Closing tags never pop it, so back()
    // stays valid even with stray closing tags.
    std::vector<Color> colors{color()};
    std::vector<float> sizes{fontSize};
    int link = -1;
    const std::string& s = text_;
    std::size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            std::size_t close = s.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = s.substr(i + 1, close - i - 1);
                std::string name = tag, value;
                if (auto eq = tag.find('='); eq != std::string::npos) {
                    name = tag.substr(0, eq);
                    value = tag.substr(eq + 1);
                }
                bool known = true;
                Color c;
                float size = 0.0f;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else if (name == "color" && ParseColor(value, c)) {
                    colors.push_back(c);
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (name == "size" && ParseSize(value, sizes.back(), size)) {
                    sizes.push_back(size);
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (name == "link") {
                    TextLinkInfo info;
                    info.id = Unquote(value);
                    // Link positions count parsed characters, not bytes or tags: in "go
                    // <link=x>here</link>" the link starts at 3 and spans 4.
                    info.firstCharacterIndex = static_cast<int>(p.chars.size());
                    p.links.push_back(info);
                    link = static_cast<int>(p.links.size()) - 1;
                } else if (tag == "/link") {
                    if (link >= 0)
                        p.links[static_cast<std::size_t>(link)].characterCount =
                            static_cast<int>(p.chars.size()) - p.links[static_cast<std::size_t>(link)].firstCharacterIndex;
                    link = -1;
                } else {
                    // An unknown tag, or a color or size whose value fails to parse, leaves i on
                    // the '<'. The code below then emits it as an ordinary character and the rest
                    // of the tag follows as text.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        TextCharacterInfo ch;
        ch.character = DecodeUtf8(s, i);
        ch.size = sizes.back();
        ch.bold = baseBold || bold > 0;
        ch.italic = baseItalic || italic > 0;
        ch.color = colors.back();
        ch.linkIndex = link;
        if (link >= 0) AppendUtf8(p.links[static_cast<std::size_t>(link)].text, ch.character);
        p.chars.push_back(ch);
    }
    // A link still open at the end of the text runs to the last character.
    if (link >= 0)
        p.links[static_cast<std::size_t>(link)].characterCount =
            static_cast<int>(p.chars.size()) - p.links[static_cast<std::size_t>(link)].firstCharacterIndex;
    return p;
}

std::string Text::GetParsedText() const {
    std::string out;
    for (const auto& c : Parse().chars) AppendUtf8(out, c.character);
    return out;
}

std::vector<TextLinkInfo> Text::linkInfo() const { return Parse().links; }

std::vector<TextCharacterInfo> Text::Layout(bool wrap, float& width, float& height) const {
    std::vector<TextCharacterInfo> chars = Parse().chars;
    RectTransform* rt = rectTransform();
    Rect area = rt ? rt->rect() : Rect();
    float maxWidth = area.width;

    // Break into lines: indices [begin, end) per line; a wrapped space or '\n' belongs to no line.
    struct Line {
        std::size_t begin, end;
        float width = 0, height = 0;
    };
    std::vector<Line> lines;
    std::size_t begin = 0;
    float lineWidth = 0.0f;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].character;
        if (c == U'\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            lineWidth = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        float advance = chars[i].size * 0.5f;
        // The small tolerance keeps rounding from breaking a line that fits exactly. Requiring i >
        // begin leaves at least one character on a line even if it is wider than the rectangle,
        // and a zero width turns wrapping off.
        if (wrap && maxWidth > 0.0f && lineWidth + advance > maxWidth + 1e-3f && i > begin) {
            if (c == U' ') {
                lines.push_back({begin, i});
                begin = i + 1;
                lineWidth = 0.0f;
                lastSpace = std::string::npos;
                continue;
            }
            // Breaks at the last space and carries the started word down; a word with no space
            // before it on the line is split here. At size 10 and width 30, "abc defg" overflows
            // at 'f', so the first line is "abc" and "de" moves to the next.
            if (lastSpace != std::string::npos && lastSpace > begin) {
                lines.push_back({begin, lastSpace});
                begin = lastSpace + 1;
            } else {
                lines.push_back({begin, i});
                begin = i;
            }
            lineWidth = 0.0f;
            // The carried characters already occupy the new line, so their advances must be
            // counted before the current one is added.
            for (std::size_t k = begin; k < i; ++k) lineWidth += chars[k].size * 0.5f;
            lastSpace = std::string::npos;
        }
        if (c == U' ') lastSpace = i;
        lineWidth += advance;
    }
    // Pushed even when empty, so empty text or a trailing '\n' still yields a line.
    lines.push_back({begin, chars.size()});

    width = 0.0f;
    height = 0.0f;
    for (Line& line : lines) {
        float tallest = 0.0f;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            line.width += chars[k].size * 0.5f;
            tallest = std::max(tallest, chars[k].size);
        }
        // An empty line has no character to measure and takes the label's base size.
        if (tallest == 0.0f) tallest = fontSize;
        line.height = tallest * lineSpacing;
        width = std::max(width, line.width);
        height += line.height;
    }

    // Relies on TextAnchor listing three columns per row, top row first: LowerCenter is 7, so
    // column 1 and row 2.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? area.yMax() : row == 1 ? area.y + area.height * 0.5f + height * 0.5f : area.yMin() + height;
    std::vector<TextCharacterInfo> placed;
    placed.reserve(chars.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float x = column == 0 ? area.xMin() : column == 1 ? area.x + area.width * 0.5f - line.width * 0.5f
                                                          : area.xMax() - line.width;
        float bottom = top - line.height;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            // Spaces and newlines dropped at line breaks are not placed, so indices in this result
            // can fall behind a link's firstCharacterIndex.
            TextCharacterInfo ch = chars[k];
            float advance = ch.size * 0.5f;
            ch.line = static_cast<int>(n);
            // The box takes the full line height, so hit tests on small characters cover the whole
            // line.
            ch.box = Rect(x, bottom, advance, line.height);
            x += advance;
            placed.push_back(ch);
        }
        top = bottom;
    }
    return placed;
}

std::vector<TextCharacterInfo> Text::characters() const {
    float w = 0, h = 0;
    return Layout(horizontalOverflow == HorizontalWrapMode::Wrap, w, h);
}

float Text::preferredWidth() const {
    float w = 0, h = 0;
    // Without wrapping only '\n' breaks lines, so the size does not depend on the rectangle.
    Layout(false, w, h);
    return w;
}

float Text::preferredHeight() const {
    float w = 0, h = 0;
    Layout(false, w, h);
    return h;
}

int Text::FindIntersectingLink(Vector2 screenPoint) const {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, local)) return -1;
    // Boxes exclude their right and top edges, so a point on the border between two neighbours
    // belongs to the right-hand one.
    for (const auto& ch : characters())
        if (ch.linkIndex >= 0 && local.x >= ch.box.xMin() && local.x < ch.box.xMax() && local.y >= ch.box.yMin() &&
            local.y < ch.box.yMax())
            return ch.linkIndex;
    return -1;
}

std::string Text::LinkIdAt(Vector2 screenPoint) const {
    int index = FindIntersectingLink(screenPoint);
    if (index < 0) return std::string();
    auto links = linkInfo();
    return links[static_cast<std::size_t>(index)].id;
}

}  // namespace Engine
