#pragma once

namespace Engine::detail {

// Throws System::IndexOutOfRangeException("Invalid <typeName> index!").
[[noreturn]] void ThrowInvalidIndex(const char* typeName);

}  // namespace Engine::detail
