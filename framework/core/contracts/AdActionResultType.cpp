/*
 * Names a result code, falling back to its decimal number for values outside the enum.
 */
#include "framework/core/contracts/AdActionResultType.h"

#include <string>

namespace Modules::General::Abstraction {

const char* ToString(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Error: return "Error";
        case AdActionResultType::Success: return "Success";
        case AdActionResultType::Skip: return "Skip";
        case AdActionResultType::NoInternet: return "NoInternet";
        case AdActionResultType::NotAvailable: return "NotAvailable";
    }
    // Keeps the returned pointer valid until the next unnamed value on this thread; 7 gives "7".
    thread_local std::string text;
    text = std::to_string(static_cast<std::int32_t>(result));
    return text.c_str();
}

}  // namespace Modules::General::Abstraction
