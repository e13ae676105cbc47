#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General::StringExtension {

inline constexpr char ASCII_NL = '\n';
inline constexpr char ASCII_WS = ' ';

inline bool IsNullOrEmpty(const std::string* s) { return s == nullptr || s->empty(); }
inline bool IsNullOrEmpty(std::string_view s) { return s.empty(); }

// The number in the invariant culture, or text another culture wrote ("1,5"); defaultValue when
// the text is empty, malformed or out of range.
int ParseInt(std::string_view str, int defaultValue);
float ParseFloat(std::string_view str, float defaultValue);
std::uint16_t ParseUShort(std::string_view str, std::uint16_t defaultValue);

std::string RemoveChars(std::string_view s, char removeChar);
// Only the character 10 (a carriage return stays).
std::string RemoveCharsNewline(std::string_view s);
// Only the character 32 (tabs and other spaces stay).
std::string RemoveCharsWhiteSpace(std::string_view s);
// Keeps characters of code 32 or more, and the character 10.
std::string RemoveCharsControl(std::string_view s);

// PascalCase -> pascal_case, ABCWord -> a_b_c_word: each upper-case letter (ASCII, Latin-1,
// Greek, Cyrillic) is lowered and, unless it is the first character, preceded by "_".
std::string PascalToSnakeCase(std::string_view s);

// source when find does not occur; else its last occurrence replaced.
std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);

// The pieces between any of the separator characters, empty pieces dropped.
std::vector<std::string_view> SplitNonEmpty(std::string_view s, std::string_view separators);

// Index of the first / last character that satisfies the predicate, or -1.
int IndexOf(std::string_view s, const std::function<bool(char)>& predicate);
int LastIndexOf(std::string_view s, const std::function<bool(char)>& predicate);

// Shortens every run of more than three ASCII digits: 1234 -> 1.2k, 1000 -> 1k, 12345 -> 12.3k,
// 123456 -> 123k, 1234567 -> 1.2M, x1500y25000 -> x1.5ky25k.
std::string GetShortNumberForm(std::string_view s);

}  // namespace Modules::General::StringExtension
