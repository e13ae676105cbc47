#pragma once

#include <exception>
#include <string>
#include <utility>

#include "runtime/Exceptions.h"

namespace System::IO {

// A read that needed more bytes than the stream had left.
class EndOfStreamException : public IOException {
public:
    EndOfStreamException() : IOException("Unable to read beyond the end of the stream.") {}
    explicit EndOfStreamException(std::string message, std::exception_ptr inner = nullptr)
        : IOException(std::move(message), inner) {}
    std::string TypeName() const override { return "System.IO.EndOfStreamException"; }
};

}  // namespace System::IO
