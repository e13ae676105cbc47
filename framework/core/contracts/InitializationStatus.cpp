/*
 * Turns an initialization status into text, from literals for the named values and from a
 * per-thread buffer for other numbers.
 */
#include "framework/core/contracts/InitializationStatus.h"

#include <string>

namespace Modules::General::ServicesInitialization {

const char* ToString(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::None: return "None";
        case InitializationStatus::Success: return "Success";
        case InitializationStatus::Failed: return "Failed";
        case InitializationStatus::Warning: return "Warning";
    }
    // Keeps the returned pointer valid after the return. The next unnamed value on the same thread
    // overwrites the text, so copy it before calling again.
    thread_local std::string text;
    text = std::to_string(static_cast<std::int32_t>(status));
    return text.c_str();
}

}  // namespace Modules::General::ServicesInitialization
