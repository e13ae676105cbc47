#pragma once

#include <string>
#include <string_view>

namespace Modules::Advertising {

// The text rules of the consent window, on UTF-8 text counted in code points. Any thread.
class ConsentTextRules {
public:
    static constexpr std::size_t kLineBreakLength = 18;

    // Without leading and trailing white space.
    static std::string Trim(std::string_view text);
    // The code points in reverse order (Hebrew for right-to-left display).
    static std::string ReverseCodePoints(std::string_view text);
    // A text of kLineBreakLength or more code points gets its last space replaced by a line break.
    static std::string BreakLongButtonText(std::string_view text);
    // Every "<companyname>" replaced by the name.
    static std::string InsertCompanyName(std::string_view text, std::string_view companyName);
    static std::size_t CodePoints(std::string_view text);
};

}  // namespace Modules::Advertising
