#pragma once

#include <atomic>
#include <memory>

#include "framework/core/contracts/IAdvertisingNecessaryInfo.h"
#include "framework/core/events/IEventSubscriber.h"
#include "runtime/Event.h"

namespace Code {
class Inventory;
}

// The game's answer to what the advertising manager needs to know: the player level (the
// inventory's level index + 1) and whether the privacy side reported the player's personal data
// deleted. Made by the start-up with itself; InitListeners, once the start-up queue has completed,
// hooks it to the framework's privacy event and to the inventory's level changes (a second call
// replaces the first hooks). Held by shared_ptr: the privacy hook holds it weakly, so a provider
// that is gone ignores the event. Main thread, but the privacy event may arrive on the thread that
// publishes it.
class AdvertisingNecessaryInfo : public Modules::General::Abstraction::IAdvertisingNecessaryInfo,
                                 public std::enable_shared_from_this<AdvertisingNecessaryInfo> {
public:
    AdvertisingNecessaryInfo() = default;
    ~AdvertisingNecessaryInfo() override;
    AdvertisingNecessaryInfo(const AdvertisingNecessaryInfo&) = delete;
    AdvertisingNecessaryInfo& operator=(const AdvertisingNecessaryInfo&) = delete;

    void InitListeners();

    // The privacy manager's answer; without one, whether its deletion event came.
    bool IsPersonalDataDeleted() const override;
    System::Event<>& OnPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect_; }
    int CurrentPlayerLevel() const override;
    System::Event<int>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate_; }

private:
    void PersonalDataDeleted();
    void LevelChanged();
    void DropListeners();

    std::atomic<bool> personalDataDeleted_{false};
    System::Event<> onPersonalDataDeletingDetect_;
    System::Event<int> onPlayerLevelUpdate_;
    Modules::Atrium::Ioc::SubscriptionToken privacyToken_;
    std::weak_ptr<Code::Inventory> inventory_;
};
