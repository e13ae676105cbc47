#pragma once

#include <cstdint>
#include <span>
#include <string>

// Standard Base64 (RFC 4648, section 4: "+/" alphabet, "=" padding). Safe on any thread.
namespace System::Cryptography {

std::string ToBase64(std::span<const std::uint8_t> data);

}  // namespace System::Cryptography
