/*
 * Prepares consent texts by working on UTF-8 bytes without decoding them. Reversal and length
 * checks use the lead bytes to treat a multi-byte letter as one unit, while trimming, breaking and
 * name insertion search for plain ASCII. The methods leave their input unchanged and share no
 * state.
 */
#include "services/ads_analytics/ConsentTextRules.h"

#include <vector>

namespace Modules::Advertising {
namespace {

// Continuation bytes have the top bits 10: 0xA9 & 0xC0 gives 0x80, while the lead byte 0xC3 gives
// 0xC0.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte ranges of the code points, in order; a stray continuation byte stays with the one
// before it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> points;
    std::size_t start = 0;
    // Runs up to size() so that the last range is closed too. For "a" plus a two-byte letter the
    // cuts fall at 1 and 3; empty text gives no ranges.
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) {
            points.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    return points;
}

}  // namespace

std::string ConsentTextRules::Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Blank text ends here; substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

std::string ConsentTextRules::ReverseCodePoints(std::string_view text) {
    std::vector<std::string_view> points = Split(text);
    std::string reversed;
    reversed.reserve(text.size());
    for (auto it = points.rbegin(); it != points.rend(); ++it) reversed.append(*it);
    return reversed;
}

std::string ConsentTextRules::BreakLongButtonText(std::string_view text) {
    std::string result(text);
    // "Terms and Conditions" has 20 code points, so it breaks before "Conditions"; "Privacy
    // Policy" has 14 and stays on one line.
    if (CodePoints(text) < kLineBreakLength) return result;
    const std::size_t space = result.rfind(' ');
    if (space != std::string::npos) result[space] = '\n';
    return result;
}

std::string ConsentTextRules::InsertCompanyName(std::string_view text, std::string_view companyName) {
    constexpr std::string_view kPlaceholder = "<companyname>";
    std::string result;
    std::size_t from = 0;
    // Searches the source text, not the result, so a company name that contains the placeholder is
    // not expanded again.
    for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder, from)) {
        result.append(text.substr(from, at - from));
        result.append(companyName);
        from = at + kPlaceholder.size();
    }
    result.append(text.substr(from));
    return result;
}

std::size_t ConsentTextRules::CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

}  // namespace Modules::Advertising
