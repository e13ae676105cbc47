/*
 * Inverts the native library's update flag, asking the library afresh on each call.
 */
#include "framework/core/native/QxApplicationVersionComparator.h"

#include "framework/core/native/QxActivity.h"

namespace Modules::General {

bool QxApplicationVersionComparator::IsCurrentGameVersionLatest() {
    return !QxActivity::IsNeedUpdate();
}

}  // namespace Modules::General
