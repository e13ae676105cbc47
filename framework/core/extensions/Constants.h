/*
 * Holds the fixed strings for colouring and filling in texts, as compile-time views of literals
 * that stay valid for the whole run. Colour tags are ten characters long and start a colour;
 * placeholders are names between percent signs.
 */
#pragma once

#include <string_view>

namespace Modules::General::Constants {

// Rich-text colour markup: a caret, the letter C, then red, green, blue, alpha in hex.
namespace TextColorTags {
inline constexpr std::string_view GRAY = "^C666666FF";
inline constexpr std::string_view GREEN = "^C64B804FF";
inline constexpr std::string_view BLUE = "^C0EB0EAFF";
inline constexpr std::string_view YELLOW = "^CFFFF00FF";
inline constexpr std::string_view LIGHT_GRAY = "^CBBBBBBFF";
inline constexpr std::string_view LIGHT_GREEN = "^C439A04AA";
// The red, green and blue of GRAY, not of LIGHT_GRAY, with alpha AA: 170 of 255, about two thirds
// opaque.
inline constexpr std::string_view LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
// BLUE with the alpha lowered from FF to AA.
inline constexpr std::string_view LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
inline constexpr std::string_view PERKS_DESK_GRAY = "^C5778A6FF";
inline constexpr std::string_view WHITE = "^CFFFFFFFF";
}  // namespace TextColorTags

// Placeholders of localized texts.
namespace LocalizationTags {
// Placeholders are plain text, so a localized text has to spell one exactly as here, percent signs
// included, to match it.
inline constexpr std::string_view LINE = "%tag_line%";
inline constexpr std::string_view COMMA = "%tag_comma%";
inline constexpr std::string_view USER = "%tag_user%";
inline constexpr std::string_view TARGET = "%tag_target%";
inline constexpr std::string_view TYPE = "%tag_type%";
inline constexpr std::string_view KEY = "%tag_key%";
inline constexpr std::string_view NUMBER = "%tag_number%";
inline constexpr std::string_view START_COLOR = "%tag_start_color%";
inline constexpr std::string_view END_COLOR = "%tag_end_color%";
}  // namespace LocalizationTags

}  // namespace Modules::General::Constants
