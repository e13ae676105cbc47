#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/periphery/storage/DataSource.h"
#include "runtime/Type.h"
#include "tests/framework/periphery/storage/StorageModels.h"

namespace StorageTests {

// A source of profiles whose stored object and failures the test chooses; it counts its saves
// and deletes and runs `whenSaved` at each save.
class ScriptedSource final : public Modules::Atrium::Storage::DataSource<Profile> {
public:
    explicit ScriptedSource(std::string identifier) : DataSource<Profile>(std::move(identifier)) {}

    bool IsExists() override { return false; }
    void Delete() override;

    std::shared_ptr<System::Object> stored;
    bool fail = false;  // saves and deletes throw std::runtime_error("<identifier> cannot save")
    int saves = 0;
    int deletes = 0;
    std::function<void()> whenSaved;

protected:
    std::shared_ptr<System::Object> LoadDataModel() override { return stored; }
    bool SaveDataModel(const std::shared_ptr<Profile>& model) override;
};

}  // namespace StorageTests

CREAMLINE_DECLARE_TYPE(StorageTests::ScriptedSource);
