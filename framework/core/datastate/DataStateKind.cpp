/*
 * Supplies the store access for the five types that have a native form in the preferences, by
 * giving KindWith a read and a write function for each. The data state calls them through the
 * function pointers of DataStateKind, with values boxed, and KindWith unboxes and boxes around
 * them. The lambdas capture nothing, because KindWith creates them from their type alone. The
 * header declares these specializations, so callers link to the ones here instead of instantiating
 * the JSON form.
 */
#include "framework/core/datastate/DataStateKind.h"

#include "engine/prefs/Prefs.h"

namespace Modules::General::Abstraction {

using DataStateDetail::KindWith;
using HelperClasses::CustomPrefs;

template <>
const DataStateKind& KindOf<int>() {
    return KindWith<int, decltype([](std::string_view key, int d) { return Engine::Prefs::GetInt(key, d); }),
                    decltype([](std::string_view key, int v) { Engine::Prefs::SetInt(key, v); })>();
}

template <>
const DataStateKind& KindOf<float>() {
    return KindWith<float,
                    decltype([](std::string_view key, float d) { return Engine::Prefs::GetFloat(key, d); }),
                    decltype([](std::string_view key, float v) { Engine::Prefs::SetFloat(key, v); })>();
}

template <>
const DataStateKind& KindOf<std::string>() {
    return KindWith<std::string, decltype([](std::string_view key, const std::string& d) {
                        return Engine::Prefs::GetString(key, d);
                    }),
                    decltype([](std::string_view key, const std::string& v) {
                        Engine::Prefs::SetString(key, v);
                    })>();
}

template <>
const DataStateKind& KindOf<bool>() {
    // The store has no boolean form here: true and false are written as the two integer constants
    // of CustomPrefs. GetBool must read the same pair back, so both sides have to change together.
    return KindWith<bool, decltype([](std::string_view key, bool d) { return CustomPrefs::GetBool(key, d); }),
                    decltype([](std::string_view key, bool v) {
                        Engine::Prefs::SetInt(
                            key, v ? CustomPrefs::BOOL_TRUE_INT_VALUE : CustomPrefs::BOOL_FALSE_INT_VALUE);
                    })>();
}

template <>
const DataStateKind& KindOf<System::DateTime>() {
    return KindWith<System::DateTime, decltype([](std::string_view key, System::DateTime d) {
                        return CustomPrefs::GetDateTime(key, d);
                    }),
                    decltype([](std::string_view key, System::DateTime v) {
                        CustomPrefs::SetDateTime(key, v);
                    })>();
}

}  // namespace Modules::General::Abstraction
