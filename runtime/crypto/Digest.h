#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Message digests, written here (the program takes no crypto library). Pure functions, safe on
// any thread. Checked against the published test vectors (RFC 1321, FIPS 180, RFC 4231).
namespace System::Cryptography {

using Bytes = std::vector<std::uint8_t>;

// MD5 (RFC 1321): 16 bytes.
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);
// SHA-1 (FIPS 180-4): 20 bytes.
std::array<std::uint8_t, 20> Sha1(std::span<const std::uint8_t> data);
// SHA-256 (FIPS 180-4): 32 bytes.
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);
// HMAC with SHA-256 (RFC 2104): 32 bytes; any key length.
std::array<std::uint8_t, 32> HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

}  // namespace System::Cryptography
