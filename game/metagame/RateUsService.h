#pragma once

#include "framework/core/singletons/SingletonBehaviour.h"

namespace Code {

// Opens the game's store page for a rating and remembers that it did ("was_rated"). A scene
// singleton made on first use under "AutoSingletons". Main thread only.
class RateUsService : public Modules::General::SingletonBehaviour<RateUsService> {
public:
    static constexpr const char* WasRatedKey = "was_rated";

    // Opens the store page of this build (RateUsSettings.UrlAndroid) and sets "was_rated".
    void RateApp();
    // Opens the iOS store page and sets "was_rated"; there is no native prompt, so false.
    bool TryToShowNativeRatePopupIOS();
    bool WasRated() const;
    void SetRated();
};

}  // namespace Code
