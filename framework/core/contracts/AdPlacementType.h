/*
 * Gives placement names one spelling as plain C strings; compare them by content, since comparing
 * the pointers compares addresses.
 */
#pragma once

namespace Modules::General::Abstraction {

// Placement-name constants.
struct AdPlacementType {
    static constexpr const char* GalleryOpen = "GalleryOpen";
    static constexpr const char* GalleryClose = "GalleryClose";
    static constexpr const char* SettingsOpen = "SettingsOpen";
    static constexpr const char* SettingsClose = "SettingsClose";
    static constexpr const char* Background = "Background";
    static constexpr const char* Inactivity = "Inactivity";
    static constexpr const char* BeforeResult = "BeforeResult";
    static constexpr const char* AfterResult = "AfterResult";
    static constexpr const char* InGameRestart = "InGameRestart";
    // The text starts with a digit, which a C++ identifier can't, so name and text differ.
    static constexpr const char* NineChests = "9ChestInterstitial";
    static constexpr const char* NextLevelSegment = "NextLevelSegment";
    // From here on the texts also differ from the constant names, so neither can be derived from
    // the other.
    static constexpr const char* DefaultPlacement = "Default";
    static constexpr const char* DefaultPlacementWithoutTimeAndMinLevelLimit = "Default_WithoutTimeAndMinLevelLimit";
    static constexpr const char* DefaultCrossPromoPlacement = "DefaultCrossPromo";
};

}  // namespace Modules::General::Abstraction
