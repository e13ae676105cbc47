/*
 * Relays two outside sources to the advertising side: the framework's privacy event and the
 * inventory's level changes. InitListeners makes both hooks; from then on each source event ends
 * in a raise of one of this object's own events, while the two getters read the current state
 * whenever they are asked. The inventory is held weakly, so each use locks it first and falls back
 * when it is gone.
 */
#include "services/ads_analytics/AdvertisingNecessaryInfo.h"

#include "framework/core/contracts/PrivacyEvents.h"
#include "framework/core/contracts/IPrivacyManager.h"
#include "framework/core/events/EventDispatcher.h"
#include "framework/core/locator/Services.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace {
using Modules::Atrium::Ioc::EventDispatcher;
using Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected;
}  // namespace

AdvertisingNecessaryInfo::~AdvertisingNecessaryInfo() {
    // The privacy hook is left to the aggregator (it may already be gone at exit); it holds this
    // provider weakly and does nothing now.
    if (auto inventory = inventory_.lock())
        inventory->OnLevelChanged.Remove(System::Action<>::Bind<&AdvertisingNecessaryInfo::LevelChanged>(this));
}

// Dropping the old hooks first keeps a repeated call from raising each level change twice. The
// object must already be owned by a shared_ptr, or the weak pointer is empty and the privacy event
// is ignored.
void AdvertisingNecessaryInfo::InitListeners() {
    DropListeners();
    std::weak_ptr<AdvertisingNecessaryInfo> weak = weak_from_this();
    privacyToken_ = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(
        System::Action<const PrivacyPersonalDataDeletingDetected&>([weak](const PrivacyPersonalDataDeletingDetected&) {
            if (auto self = weak.lock()) self->PersonalDataDeleted();
        }));
    Code::Env* env = Code::Env::Instance();
    // Without an inventory the privacy hook stays in place, but no level is raised.
    if (env == nullptr || !env->Inventory) return;
    inventory_ = env->Inventory;
    env->Inventory->OnLevelChanged.Add(System::Action<>::Bind<&AdvertisingNecessaryInfo::LevelChanged>(this));
    // Gives handlers already added the starting level without waiting for a change.
    onPlayerLevelUpdate_.Raise(CurrentPlayerLevel());
}

bool AdvertisingNecessaryInfo::IsPersonalDataDeleted() const {
    if (auto privacy = Modules::General::Services::PrivacyManager()) return privacy->WasPersonalDataDeleted();
    return personalDataDeleted_;
}

// Level index 0 answers 1, the same as the fallback used before InitListeners or after the
// inventory is gone.
int AdvertisingNecessaryInfo::CurrentPlayerLevel() const {
    if (auto inventory = inventory_.lock()) return inventory->CurrentLevelIndex() + 1;
    return 1;
}

// The flag is set before the raise, so a handler that asks IsPersonalDataDeleted with no privacy
// manager present already gets true.
void AdvertisingNecessaryInfo::PersonalDataDeleted() {
    personalDataDeleted_ = true;
    onPersonalDataDeletingDetect_.Raise();
}

void AdvertisingNecessaryInfo::LevelChanged() {
    onPlayerLevelUpdate_.Raise(CurrentPlayerLevel());
}

void AdvertisingNecessaryInfo::DropListeners() {
    if (privacyToken_) EventDispatcher::Unsubscribe(privacyToken_);
    privacyToken_.reset();
    if (auto inventory = inventory_.lock())
        inventory->OnLevelChanged.Remove(System::Action<>::Bind<&AdvertisingNecessaryInfo::LevelChanged>(this));
    inventory_.reset();
}
