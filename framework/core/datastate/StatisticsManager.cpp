/*
 * Maps each setting and counter to a preferences key, with no copy in memory, so a change made to
 * the store elsewhere is seen on the next read. Toggles are written on every set, while counters
 * go through WriteCounter, which compares first. The level setter uses that result to decide
 * whether to raise its event. Every write passes false as the last argument, which leaves saving
 * to someone else.
 */
#include "framework/core/datastate/StatisticsManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "framework/core/locator/InitQueueService.h"
#include "framework/core/prefs/CustomPrefs.h"

namespace Modules::General {

namespace {

using HelperClasses::CustomPrefs;

// Writes the counter when it differs; true when it did.
bool WriteCounter(const char* key, int defaultValue, int value) {
    // A missing key counts as its default. Setting the level to 1 on a fresh store compares 1 with
    // 1, so nothing is written and no event is raised; setting it to 2 does both. The default must
    // therefore be the one the getter uses.
    if (CustomPrefs::GetInt(key, defaultValue) == value) return false;
    CustomPrefs::SetInt(key, value, false);
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Passing both ends makes different lengths unequal: "CN" matches "cn", but "cnx" does not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    // On until the player turns it off, like music and sound.
    return CustomPrefs::GetBool(VibrationStateKey, true);
}
void StatisticsManager::IsVibrationEnabled(bool value) {
    CustomPrefs::SetBool(VibrationStateKey, value, false);
}

bool StatisticsManager::IsMusicEnabled() const {
    return CustomPrefs::GetBool(MusicStateKey, true);
}
void StatisticsManager::IsMusicEnabled(bool value) {
    CustomPrefs::SetBool(MusicStateKey, value, false);
}

bool StatisticsManager::IsSoundEnabled() const {
    return CustomPrefs::GetBool(SoundStateKey, true);
}
void StatisticsManager::IsSoundEnabled(bool value) {
    CustomPrefs::SetBool(SoundStateKey, value, false);
}

int StatisticsManager::CurrentLevelNumber() const {
    return CustomPrefs::GetInt(CurrentLevelNumberKey, DefaultLevelNumber);
}
void StatisticsManager::CurrentLevelNumber(int value) {
    // Raised after the write, so a handler that reads CurrentLevelNumber gets the new value.
    // Values are not checked for range.
    if (WriteCounter(CurrentLevelNumberKey, DefaultLevelNumber, value)) onCurrentLevelChanged.Raise(value);
}

int StatisticsManager::CurrentKeysCount() const {
    return CustomPrefs::GetInt(CurrentKeysCountKey, 0);
}
void StatisticsManager::CurrentKeysCount(int value) {
    // The result is ignored because keys, stars and currency have no change event.
    WriteCounter(CurrentKeysCountKey, 0, value);
}

int StatisticsManager::CurrentStarsCount() const {
    return CustomPrefs::GetInt(CurrentStarsCountKey, 0);
}
void StatisticsManager::CurrentStarsCount(int value) {
    WriteCounter(CurrentStarsCountKey, 0, value);
}

int StatisticsManager::SoftCurrency() const {
    return CustomPrefs::GetInt(SoftCurrencyKey, 0);
}
void StatisticsManager::SoftCurrency(int value) {
    WriteCounter(SoftCurrencyKey, 0, value);
}

std::string StatisticsManager::CountryCode() const {
    return CustomPrefs::GetString(CountryCodeKey);
}
void StatisticsManager::CountryCode(std::string value) {
    CustomPrefs::SetString(CountryCodeKey, value, false);
}

bool StatisticsManager::IsLocatedInChina() const {
    // Reads the stored code on each call, so a new country code takes effect at once.
    return EqualsIgnoringCase(CountryCode(), ChinaCountryCode);
}

}  // namespace Modules::General

CREAMLINE_TYPE(Modules::General::StatisticsManager, "Modules.General.StatisticsManager") {
    using namespace Modules::General;
    b.Implements<Abstraction::IStatisticsManager>().Constructor<>().Declare(
        InitializationQueue::InitQueueService::Bound<Abstraction::IStatisticsManager>(-10));
}
