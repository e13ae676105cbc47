/*
 * Counts each save and delete before it may throw, so failed attempts are included.
 */
#include "tests/framework/periphery/storage/ScriptedSource.h"

#include <stdexcept>

namespace StorageTests {

void ScriptedSource::Delete() {
    ++deletes;
    if (fail) throw std::runtime_error(Identifier() + " cannot delete");
}

bool ScriptedSource::SaveDataModel(const std::shared_ptr<Profile>&) {
    ++saves;
    // Runs ahead of the failure check, so a failing save is heard too.
    if (whenSaved) whenSaved();
    if (fail) throw std::runtime_error(Identifier() + " cannot save");
    return true;
}

}  // namespace StorageTests

CREAMLINE_TYPE(StorageTests::ScriptedSource, "StorageTests.ScriptedSource") {}
