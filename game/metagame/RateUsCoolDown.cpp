/*
 * Decides whether the automatic rating prompt may show, from a stored record of dates and
 * remaining impressions. LoadCoolDownData must run first to fill the dates, CheckShowAvailable
 * then answers the question, and ResetCoolDown spends an impression and saves.
 */
#include "game/metagame/RateUsCoolDown.h"

#include <utility>

#include "engine/Debug.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "runtime/TimeSpan.h"

namespace Code {

namespace {
using Modules::General::HelperClasses::CustomPrefs;
}  // namespace

// A copy shares the configuration only; dates, record and flag start at their defaults until it
// loads them.
RateUsCoolDown::RateUsCoolDown(const RateUsCoolDown& other)
    : Engine::Component(other), _configuration(other._configuration) {}

void RateUsCoolDown::Constructor(std::shared_ptr<const RateUsConfiguration> configuration) {
    _configuration = std::move(configuration);
}

void RateUsCoolDown::StartFresh() {
    _coolDownAvailable = true;
    _midnightTimeUpdate = System::DateTime::Now().AddDays(1);
    _lastShowTime = System::DateTime::MinValue();
}

void RateUsCoolDown::LoadCoolDownData() {
    _rateUsCoolDownData = RateUsCoolDownData();
    const std::string text = CustomPrefs::GetString(RateUsCoolDownData::kPrefsKey);
    const auto setAside = [&text](const std::string& why) {
        Engine::Debug::LogError("[RateUsCoolDown] the stored record cannot be read (" + why + "); it is kept as '" +
                                kCorruptKey + "' and the cool-down starts fresh");
        CustomPrefs::SetString(kCorruptKey, text);
    };
    if (!text.empty() && !_rateUsCoolDownData.FromJson(text)) {
        setAside("not a record");
        // A failed parse may have filled some fields, so the record is replaced whole.
        _rateUsCoolDownData = RateUsCoolDownData();
    }
    if (!_rateUsCoolDownData.initialized) {
        StartFresh();
        return;
    }
    const auto last = RateUsCoolDownData::ParseDate(_rateUsCoolDownData.lastShowTime);
    const auto midnight = RateUsCoolDownData::ParseDate(_rateUsCoolDownData.nextDayTimeUpdate);
    if (!last || !midnight) {
        setAside("a date is unreadable");
        _rateUsCoolDownData.initialized = false;
        StartFresh();
        return;
    }
    _lastShowTime = *last;
    _midnightTimeUpdate = *midnight;
}

bool RateUsCoolDown::IsNewDay() const {
    // Despite the field's name this is 24 hours after the last reset, not midnight: a reset at
    // 15:00 gives a new day at 15:00 tomorrow.
    return (_midnightTimeUpdate - System::DateTime::Now()).TotalSeconds() <= 0.0;
}

bool RateUsCoolDown::CheckShowAvailable() {
    const bool newDay = IsNewDay();
    if (newDay) {
        if (!CustomPrefs::GetBool(kDayLevelsResetKey, false)) CustomPrefs::SetInt(kDayLevelsKey, 0);
        CustomPrefs::SetBool(kDayLevelsResetKey, true);
    }
    // Without a configuration the built-in default of 86400 seconds applies.
    const int minSeconds = _configuration ? _configuration->MinTimeForReShowing : RateUsConfiguration().MinTimeForReShowing;
    const double sinceLast = (System::DateTime::Now() - _lastShowTime).TotalSeconds();
    // All four conditions can only raise the flag. Once true it stays true until ResetCoolDown,
    // even if they no longer hold. A call that has just zeroed the day's level count cannot raise
    // it, as at least 2 levels are needed.
    if (sinceLast >= static_cast<double>(minSeconds) && _rateUsCoolDownData.availableImpressions > 0 && newDay &&
        CustomPrefs::GetInt(kDayLevelsKey) > 1)
        _coolDownAvailable = true;
    return _coolDownAvailable;
}

void RateUsCoolDown::ResetCoolDown() {
    _lastShowTime = System::DateTime::MinValue();
    _midnightTimeUpdate = System::DateTime::Now().AddDays(1);
    _rateUsCoolDownData.availableImpressions -= 1;
    _coolDownAvailable = false;
    SaveCoolDownData();
}

void RateUsCoolDown::SaveCoolDownData() {
    _rateUsCoolDownData.lastShowTime = RateUsCoolDownData::FormatDate(System::DateTime::Now());
    _rateUsCoolDownData.nextDayTimeUpdate = RateUsCoolDownData::FormatDate(_midnightTimeUpdate);
    _rateUsCoolDownData.initialized = true;
    CustomPrefs::SetString(RateUsCoolDownData::kPrefsKey, _rateUsCoolDownData.ToJson());
}

}  // namespace Code
