#include "framework/periphery/storage/StorageDetail.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/Debug.h"

namespace Modules::Atrium::Storage::Detail {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void LogFailure(const std::string& message) {
    Engine::Debug::LogError(message);
    Engine::Debug::LogException(std::current_exception());
}

}  // namespace Modules::Atrium::Storage::Detail
