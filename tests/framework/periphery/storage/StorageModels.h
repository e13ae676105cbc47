#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "framework/periphery/storage/DataModel.h"
#include "framework/periphery/storage/DataModelSingleton.h"
#include "runtime/Type.h"

// Registered models the storage tests keep.
namespace StorageTests {

// A model that counts its hooks (the counters are not registered, so never stored) and notes
// whether it already pointed back at its source when loaded.
class Profile : public Modules::Atrium::Storage::DataModel {
public:
    std::string name;
    std::int32_t coins = 0;
    Engine::Color tint;

    int afterLoadCalls = 0;
    int beforeSaveCalls = 0;
    bool hadSourceAfterLoad = false;

protected:
    void OnAfterLoad() override {
        ++afterLoadCalls;
        hadSourceAfterLoad = DataSource() != nullptr;
    }
    void OnBeforeSave() override { ++beforeSaveCalls; }
};

class Wallet : public Modules::Atrium::Storage::DataModel {
public:
    std::int64_t gems = 0;
};

// One colour, for the exact bytes of a file.
class Swatch : public Modules::Atrium::Storage::DataModel {
public:
    Engine::Color color;
};

class Progress : public Modules::Atrium::Storage::DataModelSingleton<Progress> {
public:
    std::int32_t level = 1;
};

}  // namespace StorageTests

CREAMLINE_DECLARE_TYPE(StorageTests::Profile);
CREAMLINE_DECLARE_TYPE(StorageTests::Wallet);
CREAMLINE_DECLARE_TYPE(StorageTests::Swatch);
CREAMLINE_DECLARE_TYPE(StorageTests::Progress);
