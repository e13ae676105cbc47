/*
 * Checks the stored list of required test-data classes, which are kept as text entries and
 * resolved to types through the registry. One test loads the authored asset and takes each entry
 * to its type and back; the other edits a list in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/core/contracts/IAbTestData.h"
#include "framework/core/contracts/SamplingAbTestData.h"
#include "framework/core/datastate/RequiredAbData.h"
#include "framework/core/datastate/RequiredAbDataStorage.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::RequiredAbData;
using Modules::General::RequiredAbDataStorage;
using Modules::General::Abstraction::IAbTestData;
using Modules::General::Abstraction::SamplingAbTestData;

class RequiredAbDataStorageTest : public Testing::EngineFixture {};

TEST_F(RequiredAbDataStorageTest, TheAuthoredListNamesRegisteredAbDataClasses) {
    auto storage = Engine::Resources::Load<RequiredAbDataStorage>("RequiredAbDataStorage");
    ASSERT_NE(storage, nullptr);
    const std::vector<const System::Type*> types = storage->GetAllTestDataTypes();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(types.empty());
    // The resolved types line up with the text entries by index, even where a name can't be
    // resolved.
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(storage->requiredAbDataClasses[i]);
        ASSERT_NE(types[i], nullptr);
        EXPECT_TRUE(System::TypeOf<IAbTestData>().IsAssignableFrom(*types[i]));
        EXPECT_NE(types[i]->GetDeclaration<RequiredAbData>(), nullptr);
        // Turning the type back into text must give the same entry, or adding and removing would
        // not find it.
        EXPECT_EQ(RequiredAbDataStorage::EntryOf(*types[i]), storage->requiredAbDataClasses[i]);
    }
}

TEST_F(RequiredAbDataStorageTest, AddKeepsOneEntryRemoveTakesItAndUnknownNamesResolveToNone) {
    RequiredAbDataStorage storage;
    const System::Type& sampling = System::TypeOf<SamplingAbTestData>();
    storage.AddTestData(sampling);
    storage.AddTestData(sampling);
    // An entry is the full type name, a comma and a suffix; adding it twice leaves one.
    EXPECT_EQ(storage.requiredAbDataClasses,
              (std::vector<std::string>{"Modules.General.Abstraction.SamplingAbTestData, creamline"}));
    storage.requiredAbDataClasses.push_back("Nowhere.Gone, creamline");
    // The unknown name keeps its place as a null pointer, so callers must check each element.
    EXPECT_EQ(storage.GetAllTestDataTypes(), (std::vector<const System::Type*>{&sampling, nullptr}));
    storage.RemoveTestData(sampling);
    // Removing an absent entry does nothing and leaves the unresolved one alone.
    storage.RemoveTestData(sampling);
    EXPECT_EQ(storage.requiredAbDataClasses, (std::vector<std::string>{"Nowhere.Gone, creamline"}));
}

}  // namespace
