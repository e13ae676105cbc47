#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Event.h"

namespace Code {

// The player's wallet and progress record, stored as JSON under "inventory". A small form until
// the wallet and its operations arrive. Main thread only.
class Inventory {
public:
    static constexpr const char* INVENTORY_PREFS_KEY = "inventory";

    // The stored record, or a new one.
    static std::shared_ptr<Inventory> Create();

    void Save() const;

    int CurrentLevelIndex() const { return currentLevelIndex_; }
    void CurrentLevelIndex(int value);
    int Bucks() const { return bucks_; }
    const std::string& ValveName() const { return valve_; }
    const std::string& CurrentConfiture() const { return confiture_; }
    const std::vector<std::string>& AvailableCreams() const { return creams_; }
    bool IsNextExtraLevel() const;

    System::Event<>& OnLevelChanged() { return onLevelChanged_; }

private:
    int currentLevelIndex_ = 0;
    int bucks_ = 0;
    std::string valve_ = "v0";
    std::string confiture_;
    std::vector<std::string> creams_{"WhiteStar"};
    System::Event<> onLevelChanged_;
};

}  // namespace Code
