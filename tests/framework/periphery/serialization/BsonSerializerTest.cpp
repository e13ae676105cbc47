/*
 * Checks the BSON serializer against fixed bytes in both directions, and its text form against its
 * stream form. Serialize and Deserialize close the stream they are given, after a failure too, so
 * each call gets a stream of its own and written bytes are fetched with ToArray afterwards. The
 * root has to be an object: a list or a bare number is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/serialization/JsonSerializationException.h"
#include "framework/periphery/serialization/SerializerExtensions.h"
#include "framework/periphery/serialization/StandardBsonSerializer.h"
#include "runtime/Box.h"
#include "runtime/crypto/Base64.h"
#include "runtime/io/MemoryStream.h"
#include "tests/framework/periphery/serialization/SerializationModels.h"

namespace {

using namespace Modules::Atrium::Serialization;
using namespace SerializationTests;
using System::IO::MemoryStream;

// Takes the length from the view, so the zero bytes inside a document are kept.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Runs the stream overload and hands back the bytes, which can still be fetched after the
// serializer has closed the stream.
template <class T>
std::vector<std::uint8_t> StreamForm(StandardBsonSerializer& serializer, const T& value) {
    MemoryStream stream;
    Serialize(serializer, stream, value);
    EXPECT_FALSE(stream.CanWrite()) << "closed after writing";
    return stream.ToArray();
}

// The two example documents published at bsonspec.org (faq.html).
const std::string_view kHelloWorld("\x16\x00\x00\x00\x02hello\x00\x06\x00\x00\x00world\x00\x00", 22);
// 0x31 is the total of 49 bytes, counting the length field and the closing zero; 0x26 is the
// nested array of 38, with the keys "0", "1" and "2". C2 07 is 0x07C2, or 1986. The literal is
// split before "BSON" and "awesome" because B and a are hex digits and would join the escape
// before them. The explicit 49 is needed because a view built from the pointer alone would end at
// the first zero.
const std::string_view kAwesome(
    "\x31\x00\x00\x00\x04"
    "BSON\x00\x26\x00\x00\x00\x02\x30\x00\x08\x00\x00\x00"
    "awesome\x00\x01\x31\x00\x33\x33\x33\x33\x33\x33\x14\x40\x10\x32\x00\xc2\x07\x00\x00\x00\x00",
    49);

TEST(BsonSerializerTest, WritesThePublishedExampleDocumentsByteForByte) {
    StandardBsonSerializer serializer;
    EXPECT_EQ(StreamForm(serializer, Greeting{"world"}), Bytes(kHelloWorld));
    Mixed mixed;
    // The boxed type selects the element type: 0x02 for the string, 0x01 for the double, 0x10 for
    // the 32-bit integer. Reading restores the same types, so the Unbox calls of the next test
    // must name them exactly.
    mixed.BSON = {System::Box(std::string("awesome")), System::Box(5.05), System::Box(1986)};
    EXPECT_EQ(StreamForm(serializer, mixed), Bytes(kAwesome));
}

TEST(BsonSerializerTest, ReadsTheExampleDocuments) {
    StandardBsonSerializer serializer;
    MemoryStream hello(kHelloWorld);
    auto greeting = Deserialize<Greeting>(serializer, hello);
    EXPECT_FALSE(hello.CanRead()) << "closed after reading";
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->hello, "world");

    MemoryStream awesome(kAwesome);
    auto mixed = Deserialize<Mixed>(serializer, awesome);
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->BSON.size(), 3u);
    EXPECT_EQ(System::Unbox<std::string>(mixed->BSON[0]), "awesome");
    EXPECT_EQ(System::Unbox<double>(mixed->BSON[1]), 5.05);
    EXPECT_EQ(System::Unbox<std::int32_t>(mixed->BSON[2]), 1986);
}

TEST(BsonSerializerTest, TextFormIsTheBase64OfTheStreamForm) {
    StandardBsonSerializer serializer;
    Palette palette;
    palette.name = "text";
    palette.levels = {1, 2};
    palette.tint = Engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
    const std::string text = Serialize(serializer, palette);
    EXPECT_EQ(text, System::Cryptography::ToBase64(StreamForm(serializer, palette)));
    // The text is one unbroken line, even where it is long.
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    auto read = Deserialize<Palette>(serializer, text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "text");
    EXPECT_EQ(read->levels, palette.levels);
    EXPECT_EQ(read->tint, palette.tint);
}

TEST(BsonSerializerTest, ColourMembersAreDoublesInTheOrderARGB) {
    StandardBsonSerializer serializer;
    struct Probe {
        char type;
        const char* name;
    };
    const std::vector<std::uint8_t> bytes = StreamForm(serializer, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    // int32 length, then per member: type byte, name, 8 bytes of double; then the closing 0.
    ASSERT_EQ(bytes.size(), 4u + 4 * (1 + 2 + 8) + 1);
    const Probe expected[] = {{0x01, "a"}, {0x01, "r"}, {0x01, "g"}, {0x01, "b"}};
    for (std::size_t i = 0; i < 4; ++i) {
        // Elements follow the 4-byte length at 4, 15, 26 and 37, each 11 bytes long. The byte at
        // offset 2 is the zero that ends the one-letter name.
        const std::size_t at = 4 + i * 11;
        EXPECT_EQ(bytes[at], expected[i].type) << i;
        EXPECT_EQ(static_cast<char>(bytes[at + 1]), expected[i].name[0]) << i;
        EXPECT_EQ(bytes[at + 2], 0) << i;
    }
}

TEST(BsonSerializerTest, RefusesWhatIsNoDocument) {
    StandardBsonSerializer serializer;
    MemoryStream list;
    EXPECT_THROW(Serialize(serializer, list, std::vector<std::int32_t>{1, 2}), JsonSerializationException);
    EXPECT_FALSE(list.CanWrite()) << "closed after a failure too";
    // The refusal comes before the first byte is written, so no half document is left behind.
    EXPECT_EQ(list.ToArray().size(), 0u);
    EXPECT_THROW(Serialize(serializer, 5), JsonSerializationException);

    // an array stored as a document ({"0":1,"1":2}) is read as an object, never as a list
    const std::string_view arrayDocument("\x13\x00\x00\x00\x10\x30\x00\x01\x00\x00\x00\x10\x31\x00\x02\x00\x00\x00\x00", 19);
    MemoryStream stored(arrayDocument);
    EXPECT_THROW(Deserialize<std::vector<std::int32_t>>(serializer, stored), JsonSerializationException);
    EXPECT_FALSE(stored.CanRead());

    // Ten bytes end right behind the name "hello", before its closing zero, although the length
    // field promises 22.
    MemoryStream cut(kHelloWorld.substr(0, 10));
    EXPECT_THROW(Deserialize<Greeting>(serializer, cut), JsonSerializationException);
    // The line break makes the text 32 characters, a multiple of four, but it stands in the last
    // group, "AA=\n". Decoding the Base64 fails first, and its FormatException comes through
    // without being wrapped.
    EXPECT_THROW(Deserialize<Greeting>(serializer, "FgAAAAJoZWxsbwAGAAAAd29ybGQAAA=\n"), System::FormatException);
}

}  // namespace
