/*
 * Compares the MD5, SHA-1, SHA-256, HMAC-SHA-256 and Base64 routines with known answers. Each test
 * converts text to bytes, runs the routine and compares the printable form, with digests turned
 * into lowercase hex first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/crypto/Base64.h"
#include "runtime/crypto/Digest.h"

namespace {

using namespace System::Cryptography;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& digest) {
    std::string text;
    // The high four bits are written first, so the byte 0xd4 becomes "d4". The comma keeps both
    // appends inside the loop body.
    for (std::uint8_t b : digest) text += "0123456789abcdef"[b >> 4], text += "0123456789abcdef"[b & 15];
    return text;
}

TEST(DigestTest, PublishedVectors) {
    // A million bytes is exactly 15625 blocks of 64, so the padding fills a block of its own after
    // a long run of full ones.
    const std::string million(1000000, 'a');
    // The inputs are 0, 3, 14, 56, 80 and 1000000 bytes long. They cover an empty message, a
    // single block, padding that overflows, and data that itself spans blocks.
    const struct {
        std::string input;
        const char* md5;
        const char* sha1;
        const char* sha256;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3",
         "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650"},
        // 56 bytes: the padding spills into a second block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732",
         "f371bc4a311f2b009eef952dd83ca80e2b60026c8e935592d0f9c308453c813e"},
        {million, "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // The label is cut to 20 characters so that a failure on the longest input does not print
        // a million letters.
        SCOPED_TRACE(c.input.substr(0, 20));
        const auto data = Bytes(c.input);
        EXPECT_EQ(Hex(Md5(data)), c.md5);
        EXPECT_EQ(Hex(Sha1(data)), c.sha1);
        EXPECT_EQ(Hex(Sha256(data)), c.sha256);
    }
}

TEST(DigestTest, HmacSha256Rfc4231Vectors) {
    // Keys and data are byte vectors because some cases use values such as 0xaa and 0xdd that are
    // not text. The key lengths are 20, 4, 20 and 131 bytes, on both sides of the 64-byte block.
    const struct {
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> data;
        const char* mac;
    } cases[] = {
        {std::vector<std::uint8_t>(20, 0x0b), Bytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Bytes("Jefe"), Bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::vector<std::uint8_t>(20, 0xaa), std::vector<std::uint8_t>(50, 0xdd),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // A key longer than the block is hashed first.
        {std::vector<std::uint8_t>(131, 0xaa), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(HmacSha256(c.key, c.data)), c.mac);
}

TEST(DigestTest, Base64Rfc4648Vectors) {
    // Lengths 0 to 6 pass through each remainder by three twice: one byte left over gives two
    // padding signs, two give one, and none gives no padding.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [input, text] : cases) EXPECT_EQ(ToBase64(Bytes(input)), text) << input;
    // These bytes reach the last two letters of the alphabet: the bits split into 111110, 111111
    // and 1111 filled up to 111100, which are 62, 63 and 60, giving "+", "/" and "8" before one
    // padding sign.
    EXPECT_EQ(ToBase64(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
}

}  // namespace
