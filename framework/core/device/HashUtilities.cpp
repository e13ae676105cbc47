/*
 * Copies the data and then the salt's bytes into one buffer, digests it and spells the result in
 * hex. The MD5 and SHA-1 shorthands and the text overload of Hash all end in the byte overload of
 * Hash, the one place where the salt is joined on. SHA256HMAC takes its own path to the runtime.
 */
#include "framework/core/device/HashUtilities.h"

#include <vector>

#include "runtime/crypto/Base64.h"
#include "runtime/crypto/Digest.h"

namespace Modules::General::HelperClasses {
namespace {

// The span only views the text, so the text must outlive it.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each byte gives two digits, high half first: 0xAF has halves 10 and 15 and becomes "af".
template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * N);
    for (std::uint8_t b : digest) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

}  // namespace

std::string HashUtilities::Md5Hash(std::string_view textData, std::string_view salt) {
    return Hash(BytesOf(textData), salt, HashAlgorithm::MD5);
}

std::string HashUtilities::Md5Hash(std::span<const std::uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, HashAlgorithm::MD5);
}

std::string HashUtilities::Sha1Hash(std::string_view textData, std::string_view salt) {
    return Hash(BytesOf(textData), salt, HashAlgorithm::SHA1);
}

std::string HashUtilities::Sha1Hash(std::span<const std::uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, HashAlgorithm::SHA1);
}

std::string HashUtilities::Hash(std::string_view textData, std::string_view salt, HashAlgorithm algorithm) {
    return Hash(BytesOf(textData), salt, algorithm);
}

std::string HashUtilities::Hash(std::span<const std::uint8_t> byteData, std::string_view salt,
                                HashAlgorithm algorithm) {
    std::vector<std::uint8_t> data(byteData.begin(), byteData.end());
    const auto saltBytes = BytesOf(salt);
    // No separator is added: data "ab" with salt "c" digests the bytes of "abc".
    data.insert(data.end(), saltBytes.begin(), saltBytes.end());
    if (algorithm == HashAlgorithm::MD5) return Hex(System::Cryptography::Md5(data));
    // Every value other than MD5 ends here, so a new algorithm needs its own branch above.
    return Hex(System::Cryptography::Sha1(data));
}

std::string HashUtilities::SHA256HMAC(std::string_view textData, std::string_view key) {
    return System::Cryptography::ToBase64(System::Cryptography::HmacSha256(BytesOf(key), BytesOf(textData)));
}

}  // namespace Modules::General::HelperClasses
