/*
 * A stub storage service for hosting tests: both data source getters return null, so only the
 * scope lookup gives a usable answer.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/IStorageService.h"
#include "runtime/Type.h"

namespace HostingTests {

// A storage service that answers every scope with its name.
class FakeStorageService final : public Modules::Atrium::Storage::IStorageService {
public:
    std::shared_ptr<Modules::Atrium::Storage::IDataSourceHub> DataSources() override { return nullptr; }
    std::shared_ptr<Modules::Atrium::Storage::IDataSourceFactory> DataSourceFactory() override { return nullptr; }
    std::string GetScopeLocation(Modules::Atrium::Storage::StorageScope scope) override {
        // The text is built from the enumerator's integer value, so a scope whose value is 2 gives
        // "scope2"; no folder is created.
        return "scope" + std::to_string(static_cast<int>(scope));
    }
};

}  // namespace HostingTests

CREAMLINE_DECLARE_TYPE(HostingTests::FakeStorageService);
