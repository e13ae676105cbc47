/*
 * Gives each test a temporary data folder on top of the engine fixture and restores the previous
 * paths afterwards.
 */
#include "tests/support/DataFolderFixture.h"

#include "engine/app/Application.h"
#include "tests/engine/prefs/TempFolder.h"

namespace Testing {

// Defined here because the header only forward-declares TempFolder, and deleting it through the
// unique_ptr needs the complete type.
DataFolderFixture::DataFolderFixture() = default;
DataFolderFixture::~DataFolderFixture() = default;

void DataFolderFixture::SetUp() {
    EngineFixture::SetUp();
    persistentBefore_ = Engine::Application::PersistentDataPath();
    cacheBefore_ = Engine::Application::TemporaryCachePath();
    folder_ = std::make_unique<EngineTests::TempFolder>();
    data_ = folder_->Path() / "data";
    ASSERT_TRUE(Engine::Application::SetDataFolder(data_.string()));
}

void DataFolderFixture::TearDown() {
    // The engine world goes first, while its folder still exists; the folder is released last.
    EngineFixture::TearDown();
    Engine::Application::SetPersistentDataPath(persistentBefore_);
    Engine::Application::SetTemporaryCachePath(cacheBefore_);
    folder_.reset();
}

const std::filesystem::path& DataFolderFixture::DataFolder() const {
    return data_;
}

}  // namespace Testing
