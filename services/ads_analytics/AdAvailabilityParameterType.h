/*
 * Gives the string keys by which code and settings models name availability parameters in
 * AdAvailabilityParametersLib. The compiler checks a constant used in code, but a key typed as
 * text in a settings table is matched only at run time, character by character, and a miss throws
 * KeyNotFoundException. Changing a text here therefore breaks the tables that hold the old one.
 */
#pragma once

namespace Modules::Advertising {

// Names of the built-in availability parameters. The interstitial minimum-level key keeps its
// historical spelling, which custom tables refer to.
struct AdAvailabilityParameterType {
    // A parameter key, searched among the parameters of one module; placements are kept in a
    // separate map, so a placement may carry the same text without a clash.
    static constexpr const char* Default = "Default";
    static constexpr const char* DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
    static constexpr const char* PersonalDataNotDeleted = "PersonalDataNotDeleted";
    static constexpr const char* MinLevelForBannerShowing = "MinLevelForBannerShowing";
    static constexpr const char* CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
    static constexpr const char* UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
    static constexpr const char* CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
    static constexpr const char* CrossPromoDailyLimit = "CrossPromoDailyLimit";
    static constexpr const char* DelayBetweenInterstitials = "DelayBetweenInterstitials";
    static constexpr const char* MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
    static constexpr const char* GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
    static constexpr const char* GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
    static constexpr const char* SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
    static constexpr const char* SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
    static constexpr const char* AfterBackgroundInterstitialAvailable =
        "AfterBackgroundInterstitialAvailable";
    static constexpr const char* BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
    static constexpr const char* AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
    static constexpr const char* InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
    static constexpr const char* NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
    static constexpr const char* InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
    // Independent of DelayBetweenInterstitials: lookup is by the whole text, so neither key stands
    // in for the other.
    static constexpr const char* DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
    static constexpr const char* InterstitialBetweenLevelSegmentsAvailable =
        "InterstitialBetweenLevelSegmentsAvailable";
};

}  // namespace Modules::Advertising
