/*
 * Runs CommonFileSystemStorage against real files in the fixture's data folder. The tests mostly
 * prepare and inspect the disk with WriteText, ReadText and std::filesystem, so the storage is not
 * judged by its own answers alone. Refused file and folder operations must throw
 * System::IOException, and several tests then check that nothing on disk changed. Root paths are
 * the exception: they depend on an active host, which RunDefaultHost provides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "framework/periphery/storage/CommonFileSystemStorage.h"
#include "runtime/Exceptions.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/periphery/storage/StorageFixture.h"

namespace {

using namespace Modules::Atrium::Storage;
using EngineTests::ReadText;
using EngineTests::WriteText;
namespace fs = std::filesystem;

class CommonFileSystemStorageTest : public StorageTests::StorageFixture {
protected:
    std::string At(const std::string& name) const { return (DataFolder() / name).string(); }

    static void Write(System::IO::Stream& stream, const std::string& text) {
        // Passes exactly the bytes of the text, without a terminating zero, so "short" adds 5
        // bytes to the stream.
        stream.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    CommonFileSystemStorage files;
};

TEST_F(CommonFileSystemStorageTest, CopyAndMoveRefuseAnExistingDestinationAndLeaveBothFiles) {
    WriteText(At("from.txt"), "new");
    WriteText(At("to.txt"), "old");
    // The two contents differ, so an overwrite or a half-done move would show in the reads that
    // follow.
    EXPECT_THROW(files.CopyFile(At("from.txt"), At("to.txt")), System::IOException);
    EXPECT_THROW(files.MoveFile(At("from.txt"), At("to.txt")), System::IOException);
    EXPECT_EQ(ReadText(At("from.txt")), "new");
    EXPECT_EQ(ReadText(At("to.txt")), "old");

    files.CopyFile(At("from.txt"), At("copy.txt"));
    EXPECT_EQ(ReadText(At("copy.txt")), "new");
    EXPECT_TRUE(files.FileExists(At("from.txt")));
    files.MoveFile(At("from.txt"), At("moved.txt"));
    EXPECT_EQ(ReadText(At("moved.txt")), "new");
    EXPECT_FALSE(files.FileExists(At("from.txt")));
}

TEST_F(CommonFileSystemStorageTest, MovingOrCopyingAMissingFileFails) {
    EXPECT_THROW(files.MoveFile(At("missing.txt"), At("to.txt")), System::IOException);
    EXPECT_THROW(files.CopyFile(At("missing.txt"), At("to.txt")), System::IOException);
    // A failed move or copy must not leave an empty destination behind.
    EXPECT_FALSE(fs::exists(At("to.txt")));
}

TEST_F(CommonFileSystemStorageTest, DeletingAMissingFileIsNoErrorButAFolderIsRefused) {
    files.DeleteFile(At("missing.txt"));
    WriteText(At("here.txt"), "x");
    files.DeleteFile(At("here.txt"));
    EXPECT_FALSE(fs::exists(At("here.txt")));
    // The folder is empty on purpose: std::filesystem::remove would delete an empty folder, so the
    // storage has to tell files and folders apart itself.
    fs::create_directories(At("folder"));
    EXPECT_THROW(files.DeleteFile(At("folder")), System::IOException);
    EXPECT_TRUE(fs::is_directory(At("folder")));
    EXPECT_FALSE(files.FileExists(At("folder")));
}

TEST_F(CommonFileSystemStorageTest, CreateTruncatesAndOpensForReadingAndWriting) {
    WriteText(At("file.txt"), "a much longer earlier text");
    {
        auto stream = files.CreateFile(At("file.txt"));
        EXPECT_TRUE(stream->CanRead());
        EXPECT_TRUE(stream->CanWrite());
        // The earlier text was longer than "short", so without truncation its tail would survive
        // the write below.
        EXPECT_EQ(stream->Length(), 0);
        Write(*stream, "short");
        // Reading and writing share one position. After the write it stands at 5, the end, so it
        // must go back to 0 before the text can be read.
        stream->SetPosition(0);
        std::uint8_t first[5] = {};
        EXPECT_EQ(stream->Read(first), 5u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), 5), "short");
        // The stream is closed before the file is read by path, so the check sees the finished
        // content.
        stream->Dispose();
    }
    EXPECT_EQ(ReadText(At("file.txt")), "short");

    auto reading = files.OpenFile(At("file.txt"));
    EXPECT_TRUE(reading->CanRead());
    EXPECT_FALSE(reading->CanWrite());
    EXPECT_THROW(files.OpenFile(At("missing.txt")), System::IOException);
}

TEST_F(CommonFileSystemStorageTest, FoldersAreMadeAndDeletedWithEverythingInThem) {
    const std::string nested = At("a/b/c");
    EXPECT_FALSE(files.DirectoryExists(nested));
    files.CreateDirectory(nested);
    EXPECT_TRUE(files.DirectoryExists(nested));
    files.CreateDirectory(nested);  // already there
    WriteText(At("a/b/c/file.txt"), "x");
    WriteText(At("a/top.txt"), "y");

    files.DeleteDirectory(At("a"));
    EXPECT_FALSE(fs::exists(At("a")));
    EXPECT_THROW(files.DeleteDirectory(At("a")), System::IOException);

    WriteText(At("plain.txt"), "z");
    EXPECT_THROW(files.DeleteDirectory(At("plain.txt")), System::IOException);
    // A file stands where the parent folder would have to be, so the folder cannot be made, and
    // the file must keep its content.
    EXPECT_THROW(files.CreateDirectory(At("plain.txt/below")), System::IOException);
    EXPECT_EQ(ReadText(At("plain.txt")), "z");
}

TEST_F(CommonFileSystemStorageTest, RootPathsNeedAnActiveHost) {
    // The refusal has to be checked first, because once RunDefaultHost has run the same call
    // succeeds.
    try {
        files.GetRootPath(StorageScope::Roaming);
        FAIL() << "no host is active";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Unable to find the root path of storage scope 'Roaming': no application host is active.");
    }
    RunDefaultHost();
    EXPECT_EQ(files.GetRootPath(StorageScope::Roaming), (DataFolder() / "Roaming").string());
    EXPECT_EQ(files.GetRootPath(StorageScope::Cache), (DataFolder() / "cache").string());
}

}  // namespace
