/*
 * Translates between key codes and their names by searching one constant table from the top, in
 * both directions. A key takes part only if it has a row there.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Engine {
namespace {

// Each name equals its enumerator's spelling. A new key needs a row here, or ToString answers
// empty for it and KeyCodeFromName cannot find it.
constexpr std::pair<KeyCode, std::string_view> kNames[] = {
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::Menu, "Menu"},
};

// The four-iterator form of std::equal also compares lengths, so a prefix does not match. The
// casts are needed because std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. A key without a row
// gives an empty view.
std::string_view ToString(KeyCode key) {
    for (const auto& [code, name] : kNames)
        if (code == key) return name;
    return {};
}

// Case is ignored but the whole name must match: "leftshift" finds LeftShift, while "shift" gives
// nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [code, text] : kNames)
        if (SameLetters(text, name)) return code;
    return std::nullopt;
}

}  // namespace Engine
