/*
 * Checks the JSON serializer in its text and stream forms, largely by comparing exact text, which
 * pins member order and number formatting as well as values. Members are written in the order in
 * which the models register them. A JSON null gives an empty result for a model but a zero value
 * for colours and vectors, whose converters handle null themselves. Settings are held by shared
 * pointer, so a test that alters them has to mind which serializers use the same object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/serialization/ColorConverter.h"
#include "framework/periphery/serialization/JsonSerializationException.h"
#include "framework/periphery/serialization/SerializerExtensions.h"
#include "framework/periphery/serialization/StandardJsonSerializer.h"
#include "framework/periphery/serialization/VectorConverter.h"
#include "runtime/io/MemoryStream.h"
#include "tests/framework/periphery/serialization/SerializationModels.h"

namespace {

using namespace Modules::Atrium::Serialization;
using namespace SerializationTests;
using System::IO::MemoryStream;

// Several values sit where a wrong type would show: 5000000000 needs more than 32 bits, 200 does
// not fit a signed byte, and 0.1 occurs both as float and as double. The scores are given with "b"
// first, though the text lists "a" first.
Palette SamplePalette() {
    Palette p;
    p.tint = Engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
    p.badge = Engine::Color32(255, 0, 128, 51);
    p.ratio = 0.1f;
    p.precise = 0.1;
    p.count = -7;
    p.big = 5000000000;
    p.small = 200;
    p.enabled = true;
    p.name = "crème";
    p.mode = Mode::Busy;
    p.levels = {3, 1, 2};
    p.scores = {{"b", 2}, {"a", 1}};
    p.labels = {{Mode::Busy, "working"}};
    p.nested = std::make_shared<Nested>();
    p.nested->value = 4;
    p.nested->tags = {"x"};
    return p;
}

TEST(JsonSerializerTest, WritesMembersInRegistrationOrderWithTheirForms) {
    StandardJsonSerializer serializer;
    // Channels of the 32-bit colour are written as fractions of 255: 51 becomes 0.2 and 128
    // becomes 0.5019608, the short form that still names the same float. Whole floats keep their
    // ".0". An enumeration is a number as a value ("mode":2) but a name as a map key ("Busy").
    EXPECT_EQ(Serialize(serializer, SamplePalette()),
              R"({"tint":{"a":1.0,"r":0.5,"g":0.25,"b":1.0},)"
              R"("badge":{"a":0.2,"r":1.0,"g":0.0,"b":0.5019608},)"
              R"("ratio":0.1,"precise":0.1,"count":-7,"big":5000000000,"small":200,"enabled":true,)"
              R"("name":"crème","mode":2,"levels":[3,1,2],"scores":{"a":1,"b":2},"labels":{"Busy":"working"},)"
              R"("nested":{"value":4,"tags":["x"]}})");
}

TEST(JsonSerializerTest, ReadsBackWhatItWrote) {
    StandardJsonSerializer serializer;
    const Palette written = SamplePalette();
    auto read = Deserialize<Palette>(serializer, Serialize(serializer, written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tint, written.tint);
    EXPECT_EQ(read->badge, written.badge);
    // Compared without tolerance: the text 0.1 has to give the nearest float here and the nearest
    // double in precise.
    EXPECT_EQ(read->ratio, written.ratio);
    EXPECT_EQ(read->precise, written.precise);
    EXPECT_EQ(read->big, written.big);
    EXPECT_EQ(read->small, written.small);
    EXPECT_EQ(read->name, written.name);
    EXPECT_EQ(read->mode, Mode::Busy);
    EXPECT_EQ(read->levels, written.levels);
    EXPECT_EQ(read->scores, written.scores);
    EXPECT_EQ(read->labels, written.labels);
    ASSERT_TRUE(read->nested);
    EXPECT_EQ(read->nested->tags, written.nested->tags);
}

TEST(JsonSerializerTest, LenientAndRefusedInput) {
    StandardJsonSerializer serializer;
    // unknown members are skipped, a null member leaves none, an enumeration reads by name
    auto read = Deserialize<Palette>(serializer, R"({"unknown":[1,{"a":2}],"nested":null,"mode":"Busy","count":3.0})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->nested);
    EXPECT_EQ(read->mode, Mode::Busy);
    // 3.0 is accepted for an integer because it is whole; 1.5 is among the refused texts below.
    EXPECT_EQ(read->count, 3);
    // The result itself is empty, not a Palette with default values.
    EXPECT_FALSE(Deserialize<Palette>(serializer, "null"));

    const char* refused[] = {
        R"({"count":)",                 // malformed
        R"({"count":"3"})",             // a string for a number
        R"({"count":2147483648})",      // beyond int
        R"({"small":256})",             // beyond a byte
        R"({"small":-1})",
        R"({"count":1.5})",             // not whole
        R"({"enabled":1})",             // a number for a bool
        R"({"mode":"Sleeping"})",       // no such member
        R"({"levels":{"a":1}})",        // an object for a list
        R"({"nested":[1]})",            // a list for an object
        R"([1,2])",                     // a list for the model
        R"({"tint":{"r":1,"g":1,"b":1}})",  // a colour without "a"
    };
    // Broken syntax, a wrong type and a value out of range all end in the same exception type.
    // 2147483648 and 256 are each one above the largest value their member can hold.
    for (const char* text : refused) EXPECT_THROW(Deserialize<Palette>(serializer, text), JsonSerializationException) << text;
}

TEST(JsonSerializerTest, StreamFormIsUtf8WithoutMarkAndClosesTheStream) {
    StandardJsonSerializer serializer;
    Greeting greeting{"wörld"};
    MemoryStream written;
    Serialize(serializer, written, greeting);
    EXPECT_FALSE(written.CanWrite()) << "closed after writing";
    const std::vector<std::uint8_t> bytes = written.ToArray();
    // The "ö" is written as its two UTF-8 bytes and not as an escape, and the first byte is
    // already the brace.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"hello":"wörld"})");

    // EF BB BF is the UTF-8 byte order mark: skipped when reading, though never written by the
    // call above.
    MemoryStream marked(std::string_view("\xEF\xBB\xBF{\"hello\":\"x\"}"));
    auto read = Deserialize<Greeting>(serializer, marked);
    EXPECT_FALSE(marked.CanRead()) << "closed after reading";
    ASSERT_TRUE(read);
    EXPECT_EQ(read->hello, "x");

    MemoryStream broken(std::string_view("{\"hello\":"));
    EXPECT_THROW(Deserialize<Greeting>(serializer, broken), JsonSerializationException);
    EXPECT_FALSE(broken.CanRead()) << "closed after a failure too";
}

TEST(JsonSerializerTest, DefaultSettingsReplaceWhatTheConstructorMade) {
    StandardJsonSerializer replacing;
    const char* text = R"({"list":[4],"inner":{"tags":["y"]}})";
    // The constructor of Defaults fills list with 1, 2, 3 and the inner tags with "default", as
    // the second half of the test shows. Under Replace these are dropped and only what the text
    // holds remains.
    auto replaced = Deserialize<Defaults>(replacing, text);
    EXPECT_EQ(replaced->list, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(replaced->inner.tags, (std::vector<std::string>{"y"}));

    auto settings = std::make_shared<JsonSerializerSettings>();
    // Auto keeps what the constructor made and adds to it, so 4 lands behind 1, 2, 3. The inner
    // object is filled in the same way.
    settings->objectCreationHandling = ObjectCreationHandling::Auto;
    StandardJsonSerializer filling(settings);
    auto filled = Deserialize<Defaults>(filling, text);
    EXPECT_EQ(filled->list, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(filled->inner.tags, (std::vector<std::string>{"default", "y"}));
    // Compares pointers: the serializer holds the caller's object, not a copy.
    EXPECT_EQ(filling.SerializerSettings(), settings) << "given settings are used as they are";
}

TEST(JsonSerializerTest, EverySerializerWithoutSettingsGetsFreshDefaults) {
    StandardJsonSerializer first;
    // An explicit null counts as no settings. The two pointers must differ, or a change to one
    // serializer's defaults would reach the other.
    StandardJsonSerializer second(nullptr);
    ASSERT_TRUE(first.SerializerSettings());
    EXPECT_NE(first.SerializerSettings(), second.SerializerSettings());
    EXPECT_EQ(first.SerializerSettings()->objectCreationHandling, ObjectCreationHandling::Replace);
    // Only colours have a converter by default; vectors need a VectorConverter added to the
    // settings, as the last test does.
    ASSERT_EQ(first.SerializerSettings()->converters.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ColorConverter>(first.SerializerSettings()->converters[0]));
}

TEST(JsonSerializerTest, ColourConverterForms) {
    StandardJsonSerializer serializer;
    EXPECT_EQ(Serialize(serializer, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f)), R"({"a":1.0,"r":0.5,"g":0.25,"b":1.0})");
    auto none = Deserialize<Engine::Color>(serializer, "null");
    ASSERT_TRUE(none);
    // Null gives alpha 0 too, so the result is fully transparent and not opaque black.
    EXPECT_EQ(*none, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Members are matched by name, so their order is free; an unknown one is ignored and the
    // integer 1 serves as a float. A missing channel is an error, as the refused tint shows.
    auto partial = Deserialize<Engine::Color>(serializer, R"({"b":0.75,"g":0.5,"r":0.25,"a":1,"extra":9})");
    EXPECT_EQ(*partial, Engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(serializer.Serialize(nullptr, System::TypeOf<Engine::Color>()), "null");
}

TEST(JsonSerializerTest, ThirtyTwoBitColourReadsBackTheFractionsItWrites) {
    StandardJsonSerializer serializer;
    // Each byte becomes a fraction of 255 and must return to the same byte, so reading has to
    // tolerate a product slightly off a whole number. For 200 the channels are 200, 55, 200 and
    // 100; alpha runs only from 0 to 127.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Engine::Color32 colour(byte, static_cast<std::uint8_t>(255 - value), byte, static_cast<std::uint8_t>(value / 2));
        auto read = Deserialize<Engine::Color32>(serializer, Serialize(serializer, colour));
        ASSERT_TRUE(read);
        ASSERT_EQ(*read, colour) << value;
    }
    auto none = Deserialize<Engine::Color32>(serializer, "null");
    EXPECT_EQ(*none, Engine::Color32(0, 0, 0, 0));
}

TEST(JsonSerializerTest, VectorConverterConvertsOnlyTheSizesItIsMadeFor) {
    // The flags stand for two, three and four components in that order; without arguments all
    // three sizes are on.
    const VectorConverter onlyThree(false, true, false);
    const VectorConverter all;
    const struct {
        const System::Type& type;
        bool three, every;
    } cases[] = {
        {VectorConverter::V2(), false, true},
        {VectorConverter::V3(), true, true},
        {VectorConverter::V4(), false, true},
        {System::TypeOf<Engine::Color>(), false, false},
        {System::TypeOf<float>(), false, false},
    };
    // A colour also consists of four floats, yet even the converter for all sizes declines it and
    // leaves it to the colour converter.
    for (const auto& c : cases) {
        EXPECT_EQ(onlyThree.CanConvert(c.type), c.three) << c.type.FullName();
        EXPECT_EQ(all.CanConvert(c.type), c.every) << c.type.FullName();
    }

    auto settings = StandardJsonSerializerBase::CreateDefaultSettings();
    // Appended behind the colour converter of the defaults, so it is the last entry, which the
    // swap through back() below relies on.
    settings->converters.push_back(std::make_shared<VectorConverter>(false, true, false));
    StandardJsonSerializer serializer(settings);
    EXPECT_EQ(Serialize(serializer, Engine::Vector3(1.5f, -2.0f, 0.1f)), R"({"x":1.5,"y":-2.0,"z":0.1})");
    // the 2-component member has no converter and no registered form
    EXPECT_THROW(Serialize(serializer, Positions{}), JsonSerializationException);
    auto zero = Deserialize<Engine::Vector3>(serializer, "null");
    EXPECT_EQ(*zero, Engine::Vector3(0.0f, 0.0f, 0.0f));
    // A component that is missing is refused and not taken as zero; only a null as a whole gives
    // zeros.
    EXPECT_THROW(Deserialize<Engine::Vector3>(serializer, R"({"x":1,"y":2})"), JsonSerializationException);

    // Changes the settings object that the first serializer also holds; that one is not used after
    // this point.
    settings->converters.back() = std::make_shared<VectorConverter>();
    StandardJsonSerializer every(settings);
    Positions positions{Engine::Vector3(1, 2, 3), Engine::Vector2(4, 5)};
    const std::string text = Serialize(every, positions);
    EXPECT_EQ(text, R"({"at":{"x":1.0,"y":2.0,"z":3.0},"flat":{"x":4.0,"y":5.0}})");
    auto read = Deserialize<Positions>(every, text);
    EXPECT_EQ(read->at, positions.at);
    EXPECT_EQ(read->flat, positions.flat);
}

}  // namespace
