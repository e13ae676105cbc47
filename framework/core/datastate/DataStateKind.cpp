#include "framework/core/datastate/DataStateKind.h"

#include "engine/prefs/Prefs.h"

namespace Modules::General::Abstraction {

namespace {

using HelperClasses::CustomPrefs;

template <class T>
StateValue DefaultOf() {
    return DataStateDetail::IsValueKind<T> ? ToState(T{}) : nullptr;
}

template <class T>
StateValue Convert(const StateValue& held) {
    (void)FromState<T>(held);
    return held;
}

}  // namespace

template <>
const DataStateKind& KindOf<int>() {
    static const DataStateKind kind{
        &DefaultOf<int>,
        &Convert<int>,
        [](std::string_view key, const StateValue& defaultValue) {
            return ToState(Engine::Prefs::GetInt(key, FromState<int>(defaultValue)));
        },
        [](std::string_view key, const StateValue& value) { Engine::Prefs::SetInt(key, FromState<int>(value)); },
    };
    return kind;
}

template <>
const DataStateKind& KindOf<float>() {
    static const DataStateKind kind{
        &DefaultOf<float>,
        &Convert<float>,
        [](std::string_view key, const StateValue& defaultValue) {
            return ToState(Engine::Prefs::GetFloat(key, FromState<float>(defaultValue)));
        },
        [](std::string_view key, const StateValue& value) { Engine::Prefs::SetFloat(key, FromState<float>(value)); },
    };
    return kind;
}

template <>
const DataStateKind& KindOf<std::string>() {
    static const DataStateKind kind{
        &DefaultOf<std::string>,
        &Convert<std::string>,
        [](std::string_view key, const StateValue& defaultValue) {
            return ToState(Engine::Prefs::GetString(key, FromState<std::string>(defaultValue)));
        },
        [](std::string_view key, const StateValue& value) {
            Engine::Prefs::SetString(key, FromState<std::string>(value));
        },
    };
    return kind;
}

template <>
const DataStateKind& KindOf<bool>() {
    static const DataStateKind kind{
        &DefaultOf<bool>,
        &Convert<bool>,
        [](std::string_view key, const StateValue& defaultValue) {
            return ToState(CustomPrefs::GetBool(key, FromState<bool>(defaultValue)));
        },
        [](std::string_view key, const StateValue& value) {
            Engine::Prefs::SetInt(key, FromState<bool>(value) ? CustomPrefs::BOOL_TRUE_INT_VALUE
                                                               : CustomPrefs::BOOL_FALSE_INT_VALUE);
        },
    };
    return kind;
}

template <>
const DataStateKind& KindOf<System::DateTime>() {
    static const DataStateKind kind{
        &DefaultOf<System::DateTime>,
        &Convert<System::DateTime>,
        [](std::string_view key, const StateValue& defaultValue) {
            return ToState(CustomPrefs::GetDateTime(key, FromState<System::DateTime>(defaultValue)));
        },
        [](std::string_view key, const StateValue& value) {
            CustomPrefs::SetDateTime(key, FromState<System::DateTime>(value));
        },
    };
    return kind;
}

}  // namespace Modules::General::Abstraction
