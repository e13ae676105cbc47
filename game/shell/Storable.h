#pragma once

#include <optional>
#include <string>
#include <type_traits>

namespace Code {

// A player option bound to one key of the engine's preferences store, read once when made and
// written when it changes, without asking the store to save. Encodings: a bool is the int 1 or 0
// and reads true only for 1; ints, floats and texts use the store's own kinds; a text may be
// null, which is written as the empty text. The int and float kinds may carry a range that
// clamps every new value (not the value read at construction). Changes made to the key by other
// code later are not seen. Main thread only.
template <class T>
class Storable {
public:
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::optional<std::string>>,
                  "a stored setting is a bool, an int, a float or a text");
    static constexpr bool kRanged = std::is_same_v<T, int> || std::is_same_v<T, float>;

    // The stored value of `name`, or defValue when the key holds none of this kind.
    Storable(std::string name, T defValue);
    Storable(std::string name, T defValue, T minValue, T maxValue) requires(Storable<T>::kRanged);

    const T& Value() const noexcept { return val_; }
    // Clamps (when ranged); a value equal to the current one writes nothing (texts compare
    // ordinally, null differs from empty; a float NaN always counts as a change).
    void SetValue(T value);

    const std::string& Name() const noexcept { return name_; }

private:
    T val_;
    std::string name_;
    bool rangeSetted_ = false;
    T minValue_{};
    T maxValue_{};
};

using StorableBool = Storable<bool>;
using StorableInt = Storable<int>;
using StorableFloat = Storable<float>;
using StorableString = Storable<std::optional<std::string>>;

extern template class Storable<bool>;
extern template class Storable<int>;
extern template class Storable<float>;
extern template class Storable<std::optional<std::string>>;

}  // namespace Code
