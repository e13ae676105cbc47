/*
 * Keeps the list of required classes as text and turns it into types only when asked. Adding and
 * removing compare whole entries built by EntryOf, so an authored entry must match its spelling
 * and spacing exactly.
 */
#include "framework/core/datastate/RequiredAbDataStorage.h"

#include <algorithm>

namespace Modules::General {

std::string RequiredAbDataStorage::EntryOf(const System::Type& type) {
    return type.FullName() + ", " + type.Module();
}

void RequiredAbDataStorage::AddTestData(const System::Type& type) {
    std::string entry = EntryOf(type);
    if (std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), entry) ==
        requiredAbDataClasses.end())
        requiredAbDataClasses.push_back(std::move(entry));
}

void RequiredAbDataStorage::RemoveTestData(const System::Type& type) {
    // Erases the first match only; a duplicate written by hand in the asset stays.
    auto found = std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), EntryOf(type));
    if (found != requiredAbDataClasses.end()) requiredAbDataClasses.erase(found);
}

std::vector<const System::Type*> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<const System::Type*> types;
    types.reserve(requiredAbDataClasses.size());
    // Positions match requiredAbDataClasses, so a null can be traced to its name. Callers must
    // check for it.
    for (const std::string& name : requiredAbDataClasses) types.push_back(System::Type::Find(name));
    return types;
}

}  // namespace Modules::General
