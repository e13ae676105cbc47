#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

// Rich-text markup of the base code for log lines and labels: colour, size and style tags.
// Numbers are written in the invariant form. Main thread only (no shared state).
namespace Tarv {

// The parts of a text format.
enum class TextParameter : std::int32_t { Color = 0, Size = 1, Style = 2 };

namespace ExtensionsBase {

// "<color=#RRGGBBAA>text</color>", the colour in 8-bit channels.
std::string Color(std::string_view text, Engine::Color color);
// "<color=colour>text</color>" with the colour as given ("red", "#00FF00FF").
std::string Color(std::string_view text, std::string_view color);
// "<size=N>text</size>", N the float's shortest invariant text.
std::string Size(std::string_view text, float size);

// Applies a format "name:value;name:value": the names color, size and style (any letter case)
// each select their part, the first entry of a part wins and other names are ignored.
std::string FormatString(std::string_view text, std::string_view format);
// Wraps the text in the colour tag, then the size tag, then one tag per comma-separated style in
// order, so the colour is innermost and the last style outermost.
std::string FormatString(std::string_view text, const std::map<TextParameter, std::string>& parts);

bool IsNullOrEmpty(const std::optional<std::string>& text);

}  // namespace ExtensionsBase
}  // namespace Tarv
