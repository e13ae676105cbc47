#pragma once

#include <cstdint>
#include <string>

#include "runtime/Delegate.h"

namespace Modules::General {

// One button of a native popup: its label, the action its click runs and the slot it takes.
struct QxAndroidButtonOnPopup {
    enum class ButtonIndex : std::int32_t { Positive = 0, Negative = 1, Neutral = 2 };

    std::string label;
    System::Action<> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};

}  // namespace Modules::General
