#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/singletons/AssetSingleton.h"
#include "runtime/Type.h"

namespace Modules::General {

// The settings asset that lists the AB-test data classes an application requires, each by its
// full type name and defining module ("Ns.Name, Module"). Authored as
// Resources/RequiredAbDataStorage.json: {"requiredAbDataClasses": ["Ns.Name, creamline", ...]}.
// A listed name resolves only among the registered types. Main thread.
class RequiredAbDataStorage : public AssetSingleton<RequiredAbDataStorage> {
public:
    std::vector<std::string> requiredAbDataClasses;

    // The entry of a type: its full name and its module.
    static std::string EntryOf(const System::Type& type);

    // Appends the type unless it is listed.
    void AddTestData(const System::Type& type);
    // Removes the type when it is listed.
    void RemoveTestData(const System::Type& type);
    // Every listed type in list order; a name that no longer resolves gives a null entry.
    std::vector<const System::Type*> GetAllTestDataTypes() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RequiredAbDataStorage, requiredAbDataClasses)

}  // namespace Modules::General
