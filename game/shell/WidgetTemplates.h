#pragma once

namespace Code {

// Registers the templates of the widgets the screens place, each built from the settings asset
// at its own path (WidgetTemplateData.h); a missing or broken asset is logged and the widget
// keeps its own defaults:
//   "UI/Widgets/Spinner", "UI/Widgets/ClocksSpinner"   the two waiting spinners;
//   "UI/Widgets/VideoButton"                           the rewarded-video button, with its
//                                                      content, spinner, counter and video icon;
//   "UI/Widgets/WatchVideoBubble"                      the character's bubble (starts hidden);
//   "UI/Widgets/AdsButtonLoader"                       an ad button's loader over its label;
//   "UI/Widgets/KeysPanel"                             the keys panel, an icon and a burst a key;
//   "UI/Widgets/Button"                                a screen button with its scale steps
//                                                      and haptic pulse.
// Called with the shell's other templates, after each engine reset. Main thread only.
class WidgetTemplates {
public:
    static constexpr const char* kSpinner = "UI/Widgets/Spinner";
    static constexpr const char* kClocksSpinner = "UI/Widgets/ClocksSpinner";
    static constexpr const char* kVideoButton = "UI/Widgets/VideoButton";
    static constexpr const char* kWatchVideoBubble = "UI/Widgets/WatchVideoBubble";
    static constexpr const char* kAdsButtonLoader = "UI/Widgets/AdsButtonLoader";
    static constexpr const char* kKeysPanel = "UI/Widgets/KeysPanel";
    static constexpr const char* kButton = "UI/Widgets/Button";

    static void Register();
};

}  // namespace Code
