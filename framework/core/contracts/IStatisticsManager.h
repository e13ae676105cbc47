/*
 * Abstract access to the player's settings and progress counters, where a getter and its setter
 * share one name and differ by the value argument. Level changes are also announced through an
 * event.
 */
#pragma once

#include <string>

#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// The player's settings toggles and a few counters, each kept under a fixed preferences key.
class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;

    // Returned by reference, so that subscribers attach to the implementation's own event and not
    // to a copy.
    virtual System::Event<int>& OnCurrentLevelChanged() = 0;
    virtual bool IsVibrationEnabled() const = 0;
    virtual void IsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void IsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void IsSoundEnabled(bool value) = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void CurrentLevelNumber(int value) = 0;
    virtual int CurrentKeysCount() const = 0;
    virtual void CurrentKeysCount(int value) = 0;
    virtual int CurrentStarsCount() const = 0;
    virtual void CurrentStarsCount(int value) = 0;
    virtual int SoftCurrency() const = 0;
    virtual void SoftCurrency(int value) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void CountryCode(std::string value) = 0;
    // Has no setter, unlike the country code, so an implementation must work out the answer
    // itself.
    virtual bool IsLocatedInChina() const = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IStatisticsManager);
