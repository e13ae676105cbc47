#pragma once

#include <cstdint>
#include <string>

namespace Code {

// Checks of a player's feedback text and name: Latin letters, digits, "-", "_" and single inner
// spaces. Nothing in the game calls them yet. Pure functions, any thread.
class FeedbackValidator {
public:
    enum class Error : std::int32_t { None = 0, TooShort = 1, IsEmpty = 2, BadFormat = 3 };

    static constexpr std::size_t kMaxLength = 1000;

    // The allowed characters with no two spaces in a row, at most kMaxLength characters.
    static bool IsInputValid(const std::string& text);
    // Every run of two or more white-space characters becomes one space; true when one was found.
    static bool TryDeleteMultipleSpaces(const std::string& input, std::string& output);
    // The trimmed name with its spaces reduced: None with the name when longer than 2 characters.
    static Error TryGetName(const std::string& input, std::string& correctName);
};

}  // namespace Code
