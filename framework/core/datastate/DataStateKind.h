#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/prefs/CustomPrefs.h"
#include "runtime/Box.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Object.h"

namespace Modules::General::Abstraction {

// A value held in the data state: boxed, so one tree holds values of every type.
using StateValue = std::shared_ptr<System::Object>;

// How values of one C++ type live in the data state: their default, the check that a held value
// is of the type, and their form in the preferences store (read with a default, written without
// saving). Made once per type by KindOf<T>(); used on the main thread.
struct DataStateKind {
    StateValue (*defaultValue)();
    // The held value when it is of the type (a null one counts as such only for text and
    // objects); InvalidCastException otherwise.
    StateValue (*convert)(const StateValue& held);
    StateValue (*read)(std::string_view key, const StateValue& defaultValue);
    void (*write)(std::string_view key, const StateValue& value);
};

namespace DataStateDetail {

template <class T>
struct SharedObject : std::false_type {};
template <class X>
requires std::is_base_of_v<System::Object, X>
struct SharedObject<std::shared_ptr<X>> : std::true_type {
    using Element = X;
};

// Numbers, booleans, enumerations and dates default to zero and never hold null; text and
// objects default to none.
template <class T>
constexpr bool IsValueKind =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, System::DateTime>;

}  // namespace DataStateDetail

template <class T>
StateValue ToState(const T& value) {
    if constexpr (DataStateDetail::SharedObject<T>::value) {
        return value;
    } else {
        return System::Box(value);
    }
}

// The held value as T; InvalidCastException when it holds another type (or null, for a value kind).
template <class T>
T FromState(const StateValue& held) {
    if constexpr (DataStateDetail::SharedObject<T>::value) {
        if (!held) return nullptr;
        auto object = std::dynamic_pointer_cast<typename DataStateDetail::SharedObject<T>::Element>(held);
        if (!object) throw System::InvalidCastException();
        return object;
    } else {
        if (!held) {
            if constexpr (DataStateDetail::IsValueKind<T>) {
                throw System::InvalidCastException();
            } else {
                return T{};
            }
        }
        if (const auto* value = System::TryUnbox<T>(held)) return static_cast<T>(*value);
        throw System::InvalidCastException();
    }
}

namespace DataStateDetail {

template <class T>
StateValue DefaultOf() {
    if constexpr (IsValueKind<T>) {
        return ToState(T{});
    } else {
        return nullptr;
    }
}

template <class T>
StateValue Convert(const StateValue& held) {
    (void)FromState<T>(held);
    return held;
}

// The kind of T whose stored form Read (key, default) -> T and Write (key, T) give; both are
// stateless function objects.
template <class T, class Read, class Write>
const DataStateKind& KindWith() {
    static const DataStateKind kind{
        &DefaultOf<T>,
        &Convert<T>,
        [](std::string_view key, const StateValue& defaultValue) {
            return ToState<T>(Read{}(key, FromState<T>(defaultValue)));
        },
        [](std::string_view key, const StateValue& value) { Write{}(key, FromState<T>(value)); },
    };
    return kind;
}

}  // namespace DataStateDetail

// The kind of T. int, float, text, bool and dates have their own forms in the store; any other
// type is kept there as JSON text. A stored date or JSON text that cannot be read answers the
// default and is kept aside under the key + ".corrupt".
template <class T>
const DataStateKind& KindOf() {
    using HelperClasses::CustomPrefs;
    return DataStateDetail::KindWith<T, decltype([](std::string_view key, const T& defaultValue) {
                                         return CustomPrefs::GetObjectValue<T>(key, defaultValue);
                                     }),
                                     decltype([](std::string_view key, const T& value) {
                                         CustomPrefs::SetObjectValue<T>(key, value);
                                     })>();
}

template <>
const DataStateKind& KindOf<int>();
template <>
const DataStateKind& KindOf<float>();
template <>
const DataStateKind& KindOf<std::string>();
template <>
const DataStateKind& KindOf<bool>();
template <>
const DataStateKind& KindOf<System::DateTime>();

}  // namespace Modules::General::Abstraction
