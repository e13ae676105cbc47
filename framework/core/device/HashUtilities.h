#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Modules::General::HelperClasses {

enum class HashAlgorithm { MD5, SHA1 };

// Salted digests as lower-case hexadecimal text, and HMAC-SHA256 as Base64. Texts are taken as
// UTF-8; a non-empty salt is appended after the data. Pure, safe on any thread.
class HashUtilities {
public:
    static std::string Md5Hash(std::string_view textData, std::string_view salt = {});
    static std::string Md5Hash(std::span<const std::uint8_t> byteData, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view textData, std::string_view salt = {});
    static std::string Sha1Hash(std::span<const std::uint8_t> byteData, std::string_view salt = {});
    static std::string Hash(std::string_view textData, std::string_view salt, HashAlgorithm algorithm);
    static std::string Hash(std::span<const std::uint8_t> byteData, std::string_view salt, HashAlgorithm algorithm);
    static std::string SHA256HMAC(std::string_view textData, std::string_view key);
};

}  // namespace Modules::General::HelperClasses
