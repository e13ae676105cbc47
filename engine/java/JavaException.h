#pragma once

#include <string>

#include "runtime/Exceptions.h"

namespace Engine {

// A Java exception that reached C++ through the bridge: the Java class of the exception
// ("java.lang.IllegalStateException") and its message. Message() reads "<class>: <message>".
// Classes implemented in C++ throw it to raise a Java exception of their own.
class JavaException : public System::Exception {
public:
    JavaException(std::string javaClass, std::string javaMessage);

    const std::string& JavaClass() const noexcept { return javaClass_; }
    const std::string& JavaMessage() const noexcept { return javaMessage_; }
    std::string TypeName() const override { return "Engine.JavaException"; }

private:
    std::string javaClass_;
    std::string javaMessage_;
};

}  // namespace Engine
