/*
 * Describes a manifest that joins an AB test with a remote config, the stored form of such a
 * manifest, and a service that keeps test records by type. IAbTestManifestModel links the two
 * halves, while IAbTestServiceData holds version, JSON, manifest info and a modified mark.
 * GetTestData carries the one piece of logic, a typed lookup over the map that TestsData returns.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/contracts/IAbTestData.h"
#include "runtime/Type.h"

// The AB-test service and its models. Declared only: no service of this system implements them,
// so Services::AbTestService() answers null.
namespace Modules::General::Abstraction {

class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;
    virtual std::string Version() const = 0;
    virtual void Version(std::string value) = 0;
    // Returned by value: editing the result changes only the caller's copy until it goes back
    // through the setter.
    virtual nlohmann::json Data() const = 0;
    virtual void Data(nlohmann::json value) = 0;
};

class IAbTestDataModel {
public:
    virtual ~IAbTestDataModel() = default;
    virtual int Percent() const = 0;
    virtual void Percent(int value) = 0;
    virtual nlohmann::json Data() const = 0;
    virtual void Data(nlohmann::json value) = 0;
    // Non-const, unlike the getters, so an implementation may change its state while choosing.
    virtual std::pair<std::string, nlohmann::json> GetRandomTestData() = 0;
};

class IAbTestManifestModel {
public:
    virtual ~IAbTestManifestModel() = default;
    virtual std::shared_ptr<IAbTestDataModel> AbTest() const = 0;
    virtual void AbTest(std::shared_ptr<IAbTestDataModel> value) = 0;
    virtual std::shared_ptr<IRemoteConfigModel> RemoteConfig() const = 0;
    virtual void RemoteConfig(std::shared_ptr<IRemoteConfigModel> value) = 0;
};

class IAbTestManifestInfo {
public:
    virtual ~IAbTestManifestInfo() = default;
    virtual std::string AbTestGroupName() const = 0;
    virtual void AbTestGroupName(std::string value) = 0;
    virtual std::string ETag() const = 0;
    virtual void ETag(std::string value) = 0;
};

class IAbTestServiceData {
public:
    virtual ~IAbTestServiceData() = default;
    virtual std::string ManifestVersion() const = 0;
    virtual void ManifestVersion(std::string value) = 0;
    virtual nlohmann::json ManifestData() const = 0;
    virtual void ManifestData(nlohmann::json value) = 0;
    virtual bool IsModified() const = 0;
    virtual std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() = 0;
    // Takes no value, and this interface offers no call that clears the mark.
    virtual void SetModified() = 0;
};

class IAbTestService {
public:
    using TestsDataMap = std::map<std::type_index, std::shared_ptr<IAbTestData>>;

    virtual ~IAbTestService() = default;

    virtual bool IsReady() const = 0;
    // An implementation must return a map that outlives the call, because GetTestData uses an
    // iterator into it.
    virtual const TestsDataMap& TestsData() const = 0;
    // Key each record by the type callers will ask for, since the lookup doesn't consider base or
    // derived types.
    virtual void TestsData(TestsDataMap value) = 0;
    virtual bool ShouldUseTestUrl() const = 0;
    virtual void ShouldUseTestUrl(bool value) = 0;
    virtual std::shared_ptr<IAbTestManifestModel> RemoteManifestModel() const = 0;
    virtual std::string GetDefaultGroupName() const = 0;
    virtual std::string CurrentGroupName() const = 0;
    virtual std::shared_ptr<IAbTestServiceData> LoadServiceData() = 0;
    virtual void SetManifest(std::shared_ptr<IAbTestManifestModel> model, const std::string& groupName,
                             const nlohmann::json& groupData, const std::string& eTag) = 0;
    virtual void ResetAbTestData() = 0;

    // The test data of type T, or null.
    template <class T>
    std::shared_ptr<T> GetTestData() const {
        const auto& data = TestsData();
        // Matches the exact type: a record filed under a derived type isn't found by asking for
        // its base.
        auto found = data.find(std::type_index(typeid(T)));
        // Downcasting from a virtual base needs a dynamic cast; a null record, or one that isn't a
        // T, gives null.
        return found == data.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAbTestService);
