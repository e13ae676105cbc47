/*
 * Builds and throws the index error, keeping the exception header out of the math headers.
 */
#include "engine/math/IndexError.h"

#include <string>

#include "runtime/Exceptions.h"

namespace Engine::detail {

void ThrowInvalidIndex(const char* typeName) {
    throw System::IndexOutOfRangeException("Invalid " + std::string(typeName) + " index!");
}

}  // namespace Engine::detail
