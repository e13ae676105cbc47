/*
 * Mutes music and sounds while a full-screen advertisement is shown and unmutes them when it is
 * hidden. Create subscribes to the advertising manager, or retries each frame until there is one;
 * OnAdEvent brings events to the main thread in order, and Apply sets the mute.
 */
#include "game/shell/SoundAdMute.h"

#include "engine/core/Player.h"
#include "framework/core/locator/Services.h"
#include "framework/sound/SoundManager.h"
#include "runtime/MainThread.h"

namespace Code {

std::shared_ptr<SoundAdMute> SoundAdMute::Create() {
    std::shared_ptr<SoundAdMute> made(new SoundAdMute());
    std::weak_ptr<SoundAdMute> weak = made;
    // Kept as a member so the destructor can remove the same delegate; the weak pointer keeps the
    // subscription from owning the object.
    made->onShow_ = [weak](AdModule module, AdResult result) {
        if (auto self = weak.lock()) self->OnAdEvent(true, module, result);
    };
    made->onHide_ = [weak](AdModule module, AdResult result) {
        if (auto self = weak.lock()) self->OnAdEvent(false, module, result);
    };
    if (!made->TrySubscribe()) {
        made->lookout_ = Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [weak] {
            auto self = weak.lock();
            if (self && self->TrySubscribe()) {
                Engine::Player::RemovePhaseCallback(self->lookout_);
                self->lookout_ = 0;
            }
        });
    }
    return made;
}

SoundAdMute::~SoundAdMute() {
    if (lookout_ != 0) Engine::Player::RemovePhaseCallback(lookout_);
    if (manager_) {
        manager_->OnAdShow().Remove(onShow_);
        manager_->OnAdHide().Remove(onHide_);
    }
}

bool SoundAdMute::TrySubscribe() {
    // Guards against adding the handlers twice.
    if (manager_) return true;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> found =
        Modules::General::Services::AdvertisingManager();
    if (!found) return false;
    manager_ = std::move(found);
    manager_->OnAdShow().Add(onShow_);
    manager_->OnAdHide().Add(onHide_);
    return true;
}

void SoundAdMute::OnAdEvent(bool shown, AdModule module, AdResult result) {
    // Applied directly only when nothing is queued: a hide on the main thread must not overtake a
    // show posted earlier from another thread, or the sound would stay muted.
    if (System::MainThread::IsCurrent() && waiting_.load() == 0) {
        Apply(shown, module, result);
        return;
    }
    waiting_.fetch_add(1);
    System::MainThread::Post([weak = weak_from_this(), shown, module, result] {
        if (auto self = weak.lock()) {
            self->Apply(shown, module, result);
            self->waiting_.fetch_sub(1);
        }
    });
}

void SoundAdMute::Apply(bool shown, AdModule module, AdResult result) {
    if (module != AdModule::RewardedVideo && module != AdModule::Interstitial) return;
    // A failed show must not mute, while a hide unmutes whatever its result.
    if (shown && result != AdResult::Success) return;
    Modules::Sound::SoundManager* manager = Modules::Sound::SoundManager::InstanceIfExist();
    if (!manager) return;
    manager->MuteMusic(shown);
    manager->MuteSounds(shown);
}

}  // namespace Code
