/*
 * Builds the exception text: the class alone when the message is empty, otherwise "class:
 * message".
 */
#include "engine/java/JavaException.h"

#include <utility>

namespace Engine {

// The base is initialized first, so it reads both strings before they are moved.
JavaException::JavaException(std::string javaClass, std::string javaMessage)
    : System::Exception(javaMessage.empty() ? javaClass : javaClass + ": " + javaMessage),
      javaClass_(std::move(javaClass)),
      javaMessage_(std::move(javaMessage)) {}

}  // namespace Engine
