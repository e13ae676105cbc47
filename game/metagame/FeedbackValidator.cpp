/*
 * Checks free text and names against two regular expressions and tidies white space. Names are
 * trimmed and reduced before they are matched, while free text is judged exactly as given.
 */
#include "game/metagame/FeedbackValidator.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace Code {

namespace {

// The whole pattern is optional, so empty text passes. A space is accepted when no other space
// follows, which allows one at the end but none at the start.
const std::regex& InputPattern() {
    static const std::regex pattern("([a-zA-Z0-9_-]([a-zA-Z0-9_-]| (?! ))*[a-zA-Z0-9_-]*)?");
    return pattern;
}

const std::regex& NamePattern() {
    static const std::regex pattern("[a-zA-Z0-9_-]([a-zA-Z0-9_-]| (?=[a-zA-Z0-9_-]))*[a-zA-Z0-9_-]*");
    return pattern;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool FeedbackValidator::IsInputValid(const std::string& text) {
    if (text.size() > kMaxLength) return false;
    std::smatch match;
    // The first match must start at the beginning and cover the whole text.
    if (!std::regex_search(text, match, InputPattern())) return text.empty();
    // For " ab" the optional pattern matches nothing at position 0, so length 0 against size 3
    // rejects the text.
    return match.position(0) == 0 && static_cast<std::size_t>(match.length(0)) == text.size();
}

bool FeedbackValidator::TryDeleteMultipleSpaces(const std::string& input, std::string& output) {
    output = input;
    static const std::regex runs("\\s{2,}");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(input.begin(), input.end(), runs); it != std::sregex_iterator(); ++it)
        if (std::find(found.begin(), found.end(), it->str()) == found.end()) found.push_back(it->str());
    // Longer runs first, so a shorter one never splits a longer one.
    std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // In "a  b   c" the run of three goes first, then the run of two, giving "a b c". The other
    // order would cut the three to two and leave them.
    for (auto run = found.begin(); run != found.end(); ++run) {
        for (std::size_t at = output.find(*run); at != std::string::npos; at = output.find(*run, at + 1))
            output.replace(at, run->size(), 1, ' ');
    }
    return !found.empty();
}

FeedbackValidator::Error FeedbackValidator::TryGetName(const std::string& input, std::string& correctName) {
    correctName.clear();
    std::string cleaned;
    TryDeleteMultipleSpaces(Trim(input), cleaned);
    if (cleaned.empty()) return Error::IsEmpty;
    // The format is tested before the length, so "A!" is BadFormat and "Al" is TooShort. A lone
    // inner tab is not a run, stays in place and fails here.
    if (!std::regex_match(cleaned, NamePattern())) return Error::BadFormat;
    if (cleaned.size() <= 2) return Error::TooShort;
    correctName = cleaned;
    return Error::None;
}

}  // namespace Code
