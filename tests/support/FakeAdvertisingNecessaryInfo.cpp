/*
 * Each setter stores its value before raising the event, so a handler reading the getters sees the
 * new state.
 */
#include "tests/support/FakeAdvertisingNecessaryInfo.h"

namespace Testing {

void FakeAdvertisingNecessaryInfo::SetLevel(int value) {
    level = value;
    onPlayerLevelUpdate.Raise(value);
}

void FakeAdvertisingNecessaryInfo::DeletePersonalData() {
    personalDataDeleted = true;
    onPersonalDataDeletingDetect.Raise();
}

}  // namespace Testing
