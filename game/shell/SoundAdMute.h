#pragma once

#include <atomic>
#include <memory>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingManager.h"

namespace Code {

// Silences the sound manager's music and sounds while a rewarded video or an interstitial is on
// screen: a show reported with Success mutes (music, then sounds), a hide of those kinds
// unmutes whatever its result; banners and failed shows change nothing. The mute is the
// manager's temporary one, so a mute the player stored outlives the ad.
//
// It subscribes to the advertising manager's OnAdShow and OnAdHide once the manager is
// registered with the locator (looked for each frame until then) and unsubscribes when it goes.
// Events may come on any thread: they are carried out on the main thread, in the order they
// were raised (at once when raised there with none waiting). Made and destroyed on the main
// thread.
class SoundAdMute : public std::enable_shared_from_this<SoundAdMute> {
public:
    using AdModule = Modules::General::Abstraction::AdModule;
    using AdResult = Modules::General::Abstraction::AdActionResultType;

    static std::shared_ptr<SoundAdMute> Create();
    ~SoundAdMute();
    SoundAdMute(const SoundAdMute&) = delete;
    SoundAdMute& operator=(const SoundAdMute&) = delete;

    bool IsSubscribed() const noexcept { return manager_ != nullptr; }

private:
    SoundAdMute() = default;
    bool TrySubscribe();
    // Any thread.
    void OnAdEvent(bool shown, AdModule module, AdResult result);
    void Apply(bool shown, AdModule module, AdResult result);

    std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> manager_;
    Modules::General::Abstraction::IAdvertisingManager::AdEvent::Handler onShow_;
    Modules::General::Abstraction::IAdvertisingManager::AdEvent::Handler onHide_;
    int lookout_ = 0;
    std::atomic<int> waiting_{0};
};

}  // namespace Code
