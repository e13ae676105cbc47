/*
 * Wraps text in rich-text tags by building new strings. The format-string version of FormatString
 * only parses its entries into a map; the map version does the wrapping in a fixed order, so the
 * order of the entries does not affect the nesting. Text and values are inserted exactly as given.
 */
#include "game/shell/ExtensionsBaseText.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "framework/core/extensions/ColorExtension.h"
#include "runtime/Number.h"

namespace Tarv::ExtensionsBase {
namespace {

// Applied to part names only, so the values keep their letter case.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string Color(std::string_view text, Engine::Color color) {
    return Color(text, Modules::General::ColorExtension::ToHex(color));
}

std::string Color(std::string_view text, std::string_view color) {
    return fmt::format("<color={}>{}</color>", color, text);
}

std::string Size(std::string_view text, float size) {
    return fmt::format("<size={}>{}</size>", System::Number::ToString(size), text);
}

// For example "size:20;Color:red;color:blue" yields size 20 and colour red: try_emplace keeps the
// first colour, and the colour tag still ends up inside the size tag.
std::string FormatString(std::string_view text, std::string_view format) {
    std::map<TextParameter, std::string> parts;
    std::size_t start = 0;
    // The comparison includes equality so that an empty last entry is a legal pass; after it
    // `start` is size + 1, which ends the loop.
    while (start <= format.size()) {
        std::size_t end = format.find(';', start);
        if (end == std::string_view::npos) end = format.size();
        const std::string_view entry = format.substr(start, end - start);
        // Only the first colon splits, so a value may contain further colons. Nothing is trimmed:
        // a blank before the name makes it unknown, and the entry is dropped.
        const std::size_t colon = entry.find(':');
        if (colon != std::string_view::npos) {
            const std::string name = Lower(entry.substr(0, colon));
            const std::string value(entry.substr(colon + 1));
            if (name == "color")
                parts.try_emplace(TextParameter::Color, value);
            else if (name == "size")
                parts.try_emplace(TextParameter::Size, value);
            else if (name == "style")
                parts.try_emplace(TextParameter::Style, value);
        }
        start = end + 1;
    }
    return FormatString(text, parts);
}

std::string FormatString(std::string_view text, const std::map<TextParameter, std::string>& parts) {
    std::string result(text);
    if (auto color = parts.find(TextParameter::Color); color != parts.end())
        result = fmt::format("<color={}>{}</color>", color->second, result);
    if (auto size = parts.find(TextParameter::Size); size != parts.end())
        result = fmt::format("<size={}>{}</size>", size->second, result);
    if (auto style = parts.find(TextParameter::Style); style != parts.end()) {
        // A view into the map's own string, so it stays valid while `result` is rebuilt on each
        // pass.
        const std::string_view styles = style->second;
        std::size_t start = 0;
        while (start <= styles.size()) {
            std::size_t end = styles.find(',', start);
            if (end == std::string_view::npos) end = styles.size();
            const std::string_view tag = styles.substr(start, end - start);
            // An empty piece ("b,,i") would make an empty tag.
            if (!tag.empty()) result = fmt::format("<{0}>{1}</{0}>", tag, result);
            start = end + 1;
        }
    }
    return result;
}

// The presence test must precede the dereference. A text of blanks is not empty.
bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace Tarv::ExtensionsBase
