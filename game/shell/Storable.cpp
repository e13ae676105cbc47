/*
 * Each option keeps its value in memory: the constructor fills it through the Read overload for
 * its type, and SetValue passes changes to the matching Write. Overload choice follows T alone, so
 * a new kind needs its own Read and Write. It also needs an explicit instantiation at the end,
 * because the template bodies live here.
 */
#include "game/shell/Storable.h"

#include <variant>

#include "engine/prefs/Prefs.h"

namespace Code {
namespace {

bool Read(const std::string& name, bool defValue) { return Engine::Prefs::GetInt(name, defValue ? 1 : 0) == 1; }
int Read(const std::string& name, int defValue) { return Engine::Prefs::GetInt(name, defValue); }
float Read(const std::string& name, float defValue) { return Engine::Prefs::GetFloat(name, defValue); }
std::optional<std::string> Read(const std::string& name, std::optional<std::string> defValue) {
    // A missing key keeps a null default null.
    std::optional<Engine::PrefsValue> stored = Engine::Prefs::Store()->Get(name);
    // A key that holds another kind is not converted; it gives the default.
    if (stored && std::holds_alternative<std::string>(*stored)) return std::get<std::string>(*stored);
    return defValue;
}

void Write(const std::string& name, bool value) { Engine::Prefs::SetInt(name, value ? 1 : 0); }
void Write(const std::string& name, int value) { Engine::Prefs::SetInt(name, value); }
void Write(const std::string& name, float value) { Engine::Prefs::SetFloat(name, value); }
void Write(const std::string& name, const std::optional<std::string>& value) {
    Engine::Prefs::SetString(name, value ? *value : std::string());
}

}  // namespace

// Members initialise in declaration order, val_ before name_, so Read gets the name before it is
// moved from. Swapping the two fields would break the lookup.
template <class T>
Storable<T>::Storable(std::string name, T defValue) : val_(Read(name, std::move(defValue))), name_(std::move(name)) {}

template <class T>
Storable<T>::Storable(std::string name, T defValue, T minValue, T maxValue) requires(Storable<T>::kRanged)
    : Storable(std::move(name), defValue) {
    rangeSetted_ = true;
    minValue_ = minValue;
    maxValue_ = maxValue;
}

template <class T>
void Storable<T>::SetValue(T value) {
    if constexpr (kRanged) {
        if (rangeSetted_) {
            if (value < minValue_)
                value = minValue_;
            else if (value > maxValue_)
                value = maxValue_;
        }
    }
    // Compared after clamping: with a range of 0 to 10 and a current 10, setting 12 becomes 10 and
    // writes nothing.
    if (value == val_) return;
    val_ = std::move(value);
    Write(name_, val_);
}

template class Storable<bool>;
template class Storable<int>;
template class Storable<float>;
template class Storable<std::optional<std::string>>;

}  // namespace Code
