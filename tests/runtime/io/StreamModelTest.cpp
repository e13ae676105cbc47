// The file stream's buffer is checked against the memory stream, which has none: the same
// script of writes, reads and seeks must leave both with the same bytes, positions and reads.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/io/FileStream.h"
#include "runtime/io/MemoryStream.h"

namespace {

using namespace System::IO;

// Owns a uniquely named directory for one test and deletes it with its contents at the end.
// Declare it before the streams that use it, so that they are closed before the directory goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "creamline-io-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // pattern holds the real name only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload taking an error code is used because an exception leaving a destructor
        // would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    // An empty name yields the folder itself with a trailing separator, which one test uses to try
    // opening a directory as a file.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Byte i is seed + 7i modulo 256, so seed 2 gives 2, 9, 16 and so on. Since 7 and 256 share no
// factor, a value repeats only after 256 bytes, and misplaced data is likely to be seen.
std::vector<std::uint8_t> Pattern(std::size_t count, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// One entry of a script. The amount is ignored for WriteByte and ReadByte, so the scripts put 0
// there.
struct Step {
    enum Kind { Write, WriteByte, Read, ReadByte, Seek, SetLength } kind;
    std::int64_t amount;  // bytes to write or read, the position to seek to, the new length
};

// Applies one step and describes what it observed.
std::string Apply(Stream& stream, const Step& step, std::uint8_t seed) {
    switch (step.kind) {
        case Step::Write: stream.Write(Pattern(static_cast<std::size_t>(step.amount), seed)); break;
        case Step::WriteByte: stream.WriteByte(seed); break;
        case Step::Read: {
            std::vector<std::uint8_t> buffer(static_cast<std::size_t>(step.amount));
            std::size_t total = 0;
            // A stream may return fewer bytes than asked, and the two kinds may split a read
            // differently. Looping until the buffer is full or a read returns 0 makes their
            // results comparable.
            while (total < buffer.size()) {
                std::size_t n = stream.Read(std::span(buffer).subspan(total));
                if (n == 0) break;
                total += n;
            }
            // A read that met the end is cut to what arrived, so the unread zeros do not enter the
            // comparison.
            buffer.resize(total);
            return "read " + std::string(buffer.begin(), buffer.end());
        }
        case Step::ReadByte: return "byte " + std::to_string(stream.ReadByte());
        case Step::Seek: stream.Seek(step.amount, SeekOrigin::Begin); break;
        case Step::SetLength: stream.SetLength(step.amount); break;
    }
    // Steps that read nothing report position and length instead; a first write of 1000 bytes
    // gives "at 1000 of 1000".
    return "at " + std::to_string(stream.Position()) + " of " + std::to_string(stream.Length());
}

TEST(StreamModelTest, FileStreamMatchesMemoryStreamAcrossItsBuffer) {
    // Several scripts run past the end on purpose. The first writes 1000 + 3000 + 200 + 1 = 4201
    // bytes and asks for 5000; the second ends at 9011, so reading 100 from 8990 gives 21. The
    // last holds 4100 bytes and reads singly from 4094, so six reads succeed and two report the
    // end.
    const std::vector<std::vector<Step>> scripts = {
        // small writes filling the buffer several times, then reading it all back
        {{Step::Write, 1000}, {Step::Write, 3000}, {Step::Write, 200}, {Step::WriteByte, 0}, {Step::Seek, 0},
         {Step::Read, 5000}},
        // a write larger than the buffer between small ones
        {{Step::Write, 10}, {Step::Write, 9000}, {Step::WriteByte, 0}, {Step::Seek, 5}, {Step::Read, 20},
         {Step::Seek, 8990}, {Step::Read, 100}},
        // reading, then writing in the middle of what was read, then reading on
        {{Step::Write, 6000}, {Step::Seek, 100}, {Step::Read, 50}, {Step::Write, 30}, {Step::Read, 40},
         {Step::Seek, 90}, {Step::Read, 200}},
        // a seek past the end and a write there leave a gap of zeros
        {{Step::Write, 10}, {Step::Seek, 50}, {Step::WriteByte, 0}, {Step::Seek, 0}, {Step::Read, 100}},
        // truncating below the position, then reading and writing on
        {{Step::Write, 5000}, {Step::SetLength, 100}, {Step::ReadByte, 0}, {Step::Write, 3}, {Step::Seek, 95},
         {Step::Read, 50}},
        // byte reads across a refill
        {{Step::Write, 4100}, {Step::Seek, 4094}, {Step::ReadByte, 0}, {Step::ReadByte, 0}, {Step::ReadByte, 0},
         {Step::ReadByte, 0}, {Step::ReadByte, 0}, {Step::ReadByte, 0}, {Step::ReadByte, 0}, {Step::ReadByte, 0}},
    };
    TempFolder folder;
    int index = 0;
    for (const auto& script : scripts) {
        // The index goes up here, so files are numbered from 0 while the failure messages below
        // count from 1.
        const std::string path = folder / ("script" + std::to_string(index++));
        MemoryStream memory;
        {
            // The inner scope closes the file before it is reopened, so bytes still in the buffer
            // reach the disk first.
            FileStream file(path, FileMode::CreateNew, FileAccess::ReadWrite);
            std::uint8_t seed = 1;
            for (const Step& step : script) {
                // A new seed for each step makes the data of neighbouring writes differ, while
                // both streams get the same one.
                ++seed;
                // The script stops at the first difference, because later steps would only repeat
                // its effects.
                ASSERT_EQ(Apply(file, step, seed), Apply(memory, step, seed)) << "script " << index;
            }
        }
        FileStream reopened(path, FileMode::Open, FileAccess::Read);
        std::vector<std::uint8_t> onDisk(static_cast<std::size_t>(reopened.Length()));
        reopened.Read(onDisk);
        EXPECT_EQ(onDisk, memory.ToArray()) << "script " << index;
    }
}

TEST(StreamModelTest, FileModesAndRefusals) {
    TempFolder folder;
    const std::string path = folder / "file";
    // Neither mode may create the file; the CreateNew below would fail if one of them did.
    EXPECT_THROW(FileStream(path, FileMode::Open, FileAccess::Read), System::IOException);
    EXPECT_THROW(FileStream(path, FileMode::Truncate, FileAccess::Write), System::IOException);
    {
        FileStream created(path, FileMode::CreateNew, FileAccess::Write);
        created.Write(Pattern(10, 0));
        EXPECT_FALSE(created.CanRead());
        EXPECT_THROW(created.ReadByte(), System::NotSupportedException);
    }
    EXPECT_THROW(FileStream(path, FileMode::CreateNew, FileAccess::Write), System::IOException);
    {
        // On an existing file OpenOrCreate keeps the content, so the ten bytes written above are
        // still there.
        FileStream reading(path, FileMode::OpenOrCreate, FileAccess::Read);
        EXPECT_EQ(reading.Length(), 10);
        EXPECT_FALSE(reading.CanWrite());
        EXPECT_THROW(reading.WriteByte(1), System::NotSupportedException);
    }
    {
        // Create also accepts an existing file but empties it, unlike CreateNew, which was refused
        // above.
        FileStream truncated(path, FileMode::Create, FileAccess::ReadWrite);
        EXPECT_EQ(truncated.Length(), 0);
    }
    // The path names the directory itself, which must be refused as a stream.
    EXPECT_THROW(FileStream(folder / "", FileMode::Open, FileAccess::Read), System::IOException);
    try {
        FileStream missing(folder / "missing", FileMode::Open, FileAccess::Read);
        FAIL() << "opened a missing file";
    } catch (const System::IOException& error) {
        EXPECT_NE(error.Message().find("missing"), std::string::npos) << error.Message();
    }
}

TEST(StreamModelTest, DisposeWritesTheBufferAndClosesTheStream) {
    TempFolder folder;
    const std::string path = folder / "file";
    FileStream file(path, FileMode::Create, FileAccess::ReadWrite);
    file.Write(Pattern(100, 3));
    file.Flush(true);
    // This byte comes after the flush, so the 101 bytes expected on disk depend on Dispose writing
    // what is left in the buffer.
    file.WriteByte(9);
    file.Dispose();
    // A second Dispose must have no effect and must not throw.
    file.Dispose();
    EXPECT_FALSE(file.CanRead());
    EXPECT_FALSE(file.CanWrite());
    EXPECT_FALSE(file.CanSeek());
    EXPECT_THROW(file.ReadByte(), System::ObjectDisposedException);
    EXPECT_THROW(file.Position(), System::ObjectDisposedException);
    EXPECT_EQ(std::filesystem::file_size(path), 101u);

    MemoryStream memory(std::string_view("abc"));
    memory.Close();
    EXPECT_FALSE(memory.CanRead());
    EXPECT_THROW(memory.WriteByte(1), System::ObjectDisposedException);
    // The bytes of a closed memory stream can still be taken out, although reading and writing are
    // refused.
    EXPECT_EQ(memory.ToArray(), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

TEST(StreamModelTest, MemoryStreamPositions) {
    MemoryStream memory(std::string_view("hello"));
    // Two back from the end of five is 3; the byte read moves on to 4, and four back from there is
    // 0.
    EXPECT_EQ(memory.Seek(-2, SeekOrigin::End), 3);
    EXPECT_EQ(memory.ReadByte(), 'l');
    EXPECT_EQ(memory.Seek(-4, SeekOrigin::Current), 0);
    // The two ways of moving before the start raise different exceptions: Seek an IOException,
    // SetPosition an argument error.
    EXPECT_THROW(memory.Seek(-1, SeekOrigin::Begin), System::IOException);
    EXPECT_THROW(memory.SetPosition(-1), System::ArgumentOutOfRangeException);
    // Position 5 equals the length, which is allowed; a read there returns -1 instead of throwing.
    memory.SetPosition(5);
    EXPECT_EQ(memory.ReadByte(), -1);
    MemoryStream copy;
    // CopyTo starts at the current position, so the first letter is left out of the copy.
    memory.SetPosition(1);
    memory.CopyTo(copy);
    EXPECT_EQ(copy.ToArray(), (std::vector<std::uint8_t>{'e', 'l', 'l', 'o'}));
}

}  // namespace
