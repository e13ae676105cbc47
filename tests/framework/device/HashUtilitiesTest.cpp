/*
 * Checks HashUtilities against published digests of "abc" and a standard HMAC vector. Splitting
 * the same text differently between data and salt shows the order in which the two are joined.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/device/HashUtilities.h"

namespace {

using Modules::General::HelperClasses::HashAlgorithm;
using Modules::General::HelperClasses::HashUtilities;

TEST(HashUtilitiesTest, TheSaltIsAppendedAfterTheDataAndAnEmptyOneAddsNothing) {
    const std::string plainSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
    EXPECT_EQ(HashUtilities::Sha1Hash("abc"), plainSha1);
    EXPECT_EQ(HashUtilities::Sha1Hash("abc", ""), plainSha1);
    EXPECT_EQ(HashUtilities::Sha1Hash("ab", "c"), plainSha1);    // "ab" + "c"
    EXPECT_NE(HashUtilities::Sha1Hash("bc", "a"), plainSha1);    // not "a" + "bc"
    // The salt may be longer than the data; the joined text is "abc" again, so this digest equals
    // the unsalted one below.
    EXPECT_EQ(HashUtilities::Md5Hash("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HashUtilities::Hash("abc", "", HashAlgorithm::MD5), "900150983cd24fb0d6963f7d28e17f72");
    // Texts are hashed as UTF-8.
    EXPECT_EQ(HashUtilities::Md5Hash("\xc3\xa9"), HashUtilities::Md5Hash(std::span<const std::uint8_t>(
                                                      std::array<std::uint8_t, 2>{0xc3, 0xa9})));
}

// The 32 digest bytes become 44 Base64 characters, the last being padding. A hexadecimal or
// URL-safe form would not match.
TEST(HashUtilitiesTest, Sha256HmacIsStandardBase64) {
    // RFC 4231 case 2.
    EXPECT_EQ(HashUtilities::SHA256HMAC("what do ya want for nothing?", "Jefe"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

}  // namespace
