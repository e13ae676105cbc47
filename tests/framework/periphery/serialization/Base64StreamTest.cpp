/*
 * Checks Base64 over streams, through the byte-oriented Base64Writer and Base64Reader and through
 * Base64Stream, which works in one direction per instance. Encoded text is inspected in a
 * MemoryStream that the test keeps hold of. One or two bytes that do not fill a group of three
 * reach that stream only after a flush or a dispose, so the tests do one of these before they
 * compare a partial group.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/serialization/Base64Reader.h"
#include "framework/periphery/serialization/Base64Stream.h"
#include "framework/periphery/serialization/Base64Writer.h"
#include "runtime/Exceptions.h"
#include "runtime/io/EndOfStreamException.h"
#include "runtime/io/MemoryStream.h"

namespace {

using namespace Modules::Atrium::Serialization;
using System::IO::MemoryStream;

// Returns the whole content wherever the position stands, and works on a closed stream as well;
// the flush test needs both.
std::string Text(const MemoryStream& stream) {
    const std::vector<std::uint8_t> bytes = stream.ToArray();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A stream that cannot seek, over memory.
class ForwardOnlyStream final : public System::IO::Stream {
public:
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return true; }
    bool CanSeek() const override { return false; }
    // CanSeek is false, so whoever asks for length or position regardless gets an exception at
    // once and the test fails.
    std::int64_t Length() const override { throw System::NotSupportedException(); }
    void SetLength(std::int64_t) override { throw System::NotSupportedException(); }
    std::int64_t Position() const override { throw System::NotSupportedException(); }
    void SetPosition(std::int64_t) override { throw System::NotSupportedException(); }
    std::int64_t Seek(std::int64_t, System::IO::SeekOrigin) override { throw System::NotSupportedException(); }
    std::size_t Read(std::span<std::uint8_t> buffer) override { return inner.Read(buffer); }
    void Write(std::span<const std::uint8_t> buffer) override { inner.Write(buffer); }
    void Flush() override {}

    // Public because the wrapper refuses SetPosition: a test fills and rewinds the memory
    // directly.
    MemoryStream inner;
};

// RFC 4648, section 10.
const std::pair<std::string, std::string> kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64StreamTest, WriterEncodesTheRfcVectorsByteByByteAndInBlocks) {
    // The plain texts are 0 to 6 bytes long, so each remainder modulo 3 occurs at least twice.
    // "foob" is one full group and one spare byte: "Zm9v" and then "Yg==".
    for (const auto& [plain, encoded] : kRfcVectors) {
        auto byBytes = std::make_shared<MemoryStream>();
        {
            Base64Writer writer(byBytes, false);
            for (char c : plain) writer.Write(static_cast<std::uint8_t>(c));
            // Writes the padded tail, without which "f" would leave nothing in the stream. The
            // false given above keeps the base stream open.
            writer.Dispose();
        }
        EXPECT_EQ(Text(*byBytes), encoded) << plain;

        auto inBlock = std::make_shared<MemoryStream>();
        Base64Stream stream(inBlock, Base64StreamMode::Encode);
        stream.Write(Bytes(plain));
        stream.Dispose();
        EXPECT_EQ(Text(*inBlock), encoded) << plain;
        EXPECT_TRUE(inBlock->CanWrite()) << "the base stream stays open";
    }
}

TEST(Base64StreamTest, ReaderDecodesTheRfcVectorsByteByByteAndInBlocks) {
    for (const auto& [plain, encoded] : kRfcVectors) {
        Base64Reader reader(std::make_shared<MemoryStream>(encoded), true);
        std::string byBytes;
        for (int b = reader.ReadByte(); b >= 0; b = reader.ReadByte()) byBytes += static_cast<char>(b);
        EXPECT_EQ(byBytes, plain) << encoded;

        Base64Stream stream(std::make_shared<MemoryStream>(encoded), Base64StreamMode::Decode);
        // Larger than the longest plain text (6 bytes), so a single Read has to deliver
        // everything. The resize cuts the block to the count returned, which is 0 for the empty
        // text.
        std::vector<std::uint8_t> block(16);
        block.resize(stream.Read(block));
        EXPECT_EQ(std::string(block.begin(), block.end()), plain) << encoded;
        EXPECT_EQ(stream.ReadByte(), -1);
    }
}

TEST(Base64StreamTest, FlushWritesThePaddedTailAndTheNextGroupOverwritesIt) {
    auto base = std::make_shared<MemoryStream>();
    Base64Writer writer(base, false);
    // Two bytes are 16 bits, which take three characters and one "=". The flush writes these four
    // characters and steps back to 0, so that 'c' can complete the group and replace "YWI=" by
    // "YWJj".
    writer.Write(std::vector<std::uint8_t>{'a', 'b'});
    writer.Flush();
    EXPECT_EQ(Text(*base), "YWI=");
    EXPECT_EQ(base->Position(), 0) << "left before the padded tail";
    writer.Write('c');
    EXPECT_EQ(Text(*base), "YWJj");
    writer.Write('d');
    // The second flush has nothing new to write and must not append another tail. Both start at
    // position 4, behind the finished group, so "ZA==" appears once.
    writer.Flush();
    writer.Flush();
    EXPECT_EQ(Text(*base), "YWJjZA==");
    writer.Write('e');
    writer.Flush();
    EXPECT_EQ(Text(*base), "YWJjZGU=");
    writer.Write('f');
    // The third byte completes the group, which is written without a flush; the position now stays
    // behind it, at 8.
    EXPECT_EQ(Text(*base), "YWJjZGVm");
    EXPECT_EQ(base->Position(), 8);

    auto single = std::make_shared<MemoryStream>();
    // The writer is a temporary that ends with this statement, and its end writes the tail. 0xFF
    // splits into 111111 and 11 with four zero bits added, 63 and 48, hence "/w".
    Base64Writer(single, true).Write(0xFF);  // disposed with the writer
    EXPECT_EQ(Text(*single), "/w==");
    EXPECT_FALSE(single->CanWrite()) << "disposed with the writer";
}

TEST(Base64StreamTest, ReaderErrors) {
    // Groups are decoded one at a time, so bytes from earlier groups arrive before the error:
    // "YWJjY" gives three bytes and then fails on the lone "Y". In "YR==" the R is 17 (010001);
    // its upper two bits finish 0x61 and the lower four are dropped, so it reads like "YQ==".
    const struct {
        std::string text;
        std::vector<int> bytes;  // read before the error, or all of them with -1 last
        const char* error;       // nullptr: no error
    } cases[] = {
        {"YQ==", {0x61, -1}, nullptr},
        {"YWI=", {0x61, 0x62, -1}, nullptr},
        // the spare bits of a padded group belong to no byte
        {"YQ==YQ==", {0x61, 0x61, -1}, nullptr},
        {"YR==", {0x61, -1}, nullptr},
        {"YQ", {}, "Unexpected end of stream."},
        {"YWJjY", {0x61, 0x62, 0x63}, "Unexpected end of stream."},
        {"Y Q==", {}, "Non-valid character in base64"},
        {"YQ==\n", {0x61}, "Non-valid character in base64"},
        {"Y===", {}, "Non-valid character in base64"},
        {"====", {}, "Non-valid character in base64"},
        {"YQ-_", {}, "Non-valid character in base64"},
    };
    for (const auto& c : cases) {
        Base64Reader reader(std::make_shared<MemoryStream>(c.text), true);
        std::vector<int> read;
        std::string error;
        try {
            // The longest case needs four reads. The bound of eight turns a reader that never
            // reports its end into a failed comparison instead of an endless loop.
            for (std::size_t i = 0; i < 8; ++i) {
                read.push_back(reader.ReadByte());
                if (read.back() < 0) break;
            }
        } catch (const System::FormatException& e) {
            error = e.Message();
        } catch (const System::IO::EndOfStreamException& e) {
            error = e.Message();
        }
        EXPECT_EQ(read, c.bytes) << c.text;
        // A null pointer cannot be compared with a std::string, so "no error" becomes the empty
        // text that error starts with.
        EXPECT_EQ(error, c.error ? c.error : "") << c.text;
    }
}

TEST(Base64StreamTest, EachModeRefusesTheOtherDirectionAndSeeking) {
    auto base = std::make_shared<MemoryStream>();
    Base64Stream encoder(base, Base64StreamMode::Encode);
    Base64Stream decoder(std::make_shared<MemoryStream>(std::string_view("YQ==")), Base64StreamMode::Decode);
    EXPECT_TRUE(encoder.CanWrite());
    EXPECT_FALSE(encoder.CanRead());
    EXPECT_TRUE(decoder.CanRead());
    EXPECT_FALSE(decoder.CanWrite());
    EXPECT_FALSE(encoder.CanSeek());
    for (Base64Stream* stream : {&encoder, &decoder}) {
        EXPECT_THROW(stream->Length(), System::NotSupportedException);
        EXPECT_THROW(stream->Position(), System::NotSupportedException);
        EXPECT_THROW(stream->SetPosition(0), System::NotSupportedException);
        EXPECT_THROW(stream->Seek(0, System::IO::SeekOrigin::Begin), System::NotSupportedException);
        EXPECT_THROW(stream->SetLength(0), System::NotSupportedException);
    }
    // Written as try and catch because the message is checked too; ADD_FAILURE is reached only
    // when nothing was thrown.
    try {
        encoder.ReadByte();
        ADD_FAILURE() << "read while encoding";
    } catch (const System::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Base64Stream");
    }
    try {
        decoder.WriteByte(1);
        ADD_FAILURE() << "wrote while decoding";
    } catch (const System::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Base64Stream");
    }
    // The refused read must leave the encoder usable.
    encoder.WriteByte('a');
    encoder.Flush();
    EXPECT_EQ(Text(*base), "YQ==");
    encoder.Dispose();
    EXPECT_FALSE(encoder.CanWrite());
    // After Dispose the error is about the disposed state and no longer about the direction. The
    // base stream is still readable, since the encoder does not close it.
    EXPECT_THROW(encoder.WriteByte('b'), System::ObjectDisposedException);
    EXPECT_TRUE(base->CanRead());

    EXPECT_THROW(Base64Stream(base, static_cast<Base64StreamMode>(7)), System::NotImplementedException);
}

TEST(Base64StreamTest, EncodingNeedsABaseStreamThatCanSeek) {
    auto forward = std::make_shared<ForwardOnlyStream>();
    // The stream does report CanWrite, so it is the missing seek that is refused, already at
    // construction: a flush has to step back before the padded tail.
    EXPECT_THROW(Base64Stream(forward, Base64StreamMode::Encode), System::ArgumentException);
    // decoding reads forward only
    forward->inner.Write(Bytes("YWJj"));
    // Writing left the position at the end, where the decoder would find no data.
    forward->inner.SetPosition(0);
    Base64Stream decoder(forward, Base64StreamMode::Decode);
    EXPECT_EQ(decoder.ReadByte(), 'a');
}

}  // namespace
