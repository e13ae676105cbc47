#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/periphery/serialization/StandardBsonSerializer.h"
#include "framework/periphery/storage/CommonFileSystemStorage.h"
#include "framework/periphery/storage/FileSystemDataSource.h"
#include "tests/framework/periphery/storage/HookedFileSystemStorage.h"
#include "tests/framework/periphery/storage/StorageFixture.h"
#include "tests/framework/periphery/storage/StorageModels.h"

// A save ended at any step by the death of its process: a forked child saves and ends itself
// with _exit at a step of the file storage, then this process loads what is on disk. (A forked
// child never returns into the test framework.)
namespace {

using namespace Modules::Atrium::Storage;
using StorageTests::Profile;
namespace fs = std::filesystem;

constexpr int kKilled = 42;  // the child ended itself at the step
constexpr int kNoKill = 43;  // its save ran to the end without reaching the step
constexpr int kThrew = 44;   // its save threw

class DataSourceKillTest : public StorageTests::StorageFixture {
protected:
    std::shared_ptr<FileSystemDataSource<Profile>> Source(std::shared_ptr<IFileSystemStorage> storage) {
        return std::make_shared<FileSystemDataSource<Profile>>(
            (Roaming() / "Profile.dat").string(), std::move(storage),
            std::make_shared<Modules::Atrium::Serialization::StandardBsonSerializer>(), StorageScope::Roaming,
            DataSourceBackupMode::KeepPreviousCopy);
    }
    std::shared_ptr<FileSystemDataSource<Profile>> Source() { return Source(std::make_shared<CommonFileSystemStorage>()); }

    static void SaveName(FileSystemDataSource<Profile>& source, const std::string& name) {
        source.Load();
        source.TypedDataModel()->name = name;
        source.Save();
    }

    // Runs `work` in a forked child; answers the child's exit code, -1 when it did not exit.
    static int InChild(const std::function<void()>& work) {
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return -1;
        }
        if (child == 0) {
            int code = kNoKill;
            try {
                work();
            } catch (...) {
                code = kThrew;
            }
            ::_exit(code);
        }
        int status = 0;
        for (int polls = 0; ::waitpid(child, &status, WNOHANG) != child; ++polls) {
            if (polls == 3000) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the child did not end";
                return -1;
            }
            ::usleep(10000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(DataSourceKillTest, AKilledSaveLeavesTheNewOrThePreviousVersionWhole) {
    struct Case {
        const char* step;
        const char* found;
    };
    const Case cases[] = {
        {"write Profile_tmp.dat", "previous"},              // half of the new file written
        {"delete Profile_bak.dat", "previous"},             // written and closed, nothing renamed
        {"move Profile_tmp.dat Profile.dat", "previous"},   // between the two renames
        {"moved Profile_tmp.dat Profile.dat", "new"},       // after the last rename
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        fs::remove_all(Roaming());
        {
            auto setup = Source();
            SaveName(*setup, "oldest");
            SaveName(*setup, "previous");
        }
        const std::string step = c.step;
        const int code = InChild([&] {
            auto storage = std::make_shared<StorageTests::HookedFileSystemStorage>();
            storage->hook = [&step](const std::string& now) {
                if (now == step) ::_exit(kKilled);
            };
            auto source = Source(storage);
            SaveName(*source, "new");
        });
        ASSERT_EQ(code, kKilled);

        auto reader = Source();
        reader->Load();
        EXPECT_EQ(reader->TypedDataModel()->name, c.found);
        EXPECT_TRUE(ErrorLines().empty());

        // the next save starts from whatever the kill left, and leaves the usual pair
        reader->TypedDataModel()->name = "after";
        ASSERT_TRUE(reader->Save());
        EXPECT_FALSE(fs::exists(Roaming() / "Profile_tmp.dat"));
        EXPECT_EQ(reader->Peek(DataSourceFileKind::Actual)->name, "after");
        auto again = Source();
        again->Load();
        EXPECT_EQ(again->TypedDataModel()->name, "after");
    }
}

TEST_F(DataSourceKillTest, AKilledFirstSaveLeavesNothingStored) {
    const int code = InChild([this] {
        auto storage = std::make_shared<StorageTests::HookedFileSystemStorage>();
        storage->hook = [](const std::string& now) {
            if (now == "write Profile_tmp.dat") ::_exit(kKilled);
        };
        auto source = Source(storage);
        SaveName(*source, "new");
    });
    ASSERT_EQ(code, kKilled);
    auto reader = Source();
    EXPECT_FALSE(reader->IsExists());
    reader->Load();
    EXPECT_EQ(reader->TypedDataModel()->name, "");
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
