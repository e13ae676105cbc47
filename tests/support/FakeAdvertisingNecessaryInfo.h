#pragma once

#include <atomic>

#include "framework/core/contracts/IAdvertisingNecessaryInfo.h"
#include "runtime/Event.h"

namespace Testing {

// The advertising manager's facts as plain values the test sets; the test raises the events.
class FakeAdvertisingNecessaryInfo : public Modules::General::Abstraction::IAdvertisingNecessaryInfo {
public:
    bool IsPersonalDataDeleted() const override { return personalDataDeleted.load(); }
    System::Event<>& OnPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect; }
    int CurrentPlayerLevel() const override { return level.load(); }
    System::Event<int>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate; }

    // Sets the level and raises the level event.
    void SetLevel(int value);
    // Sets the flag and raises the deletion event.
    void DeletePersonalData();

    std::atomic<int> level{5};
    std::atomic<bool> personalDataDeleted{false};
    System::Event<> onPersonalDataDeletingDetect;
    System::Event<int> onPlayerLevelUpdate;
};

}  // namespace Testing
