#pragma once

#include "engine/core/Component.h"

namespace Modules::General {

// A scene component over the native update flag.
class QxApplicationVersionComparator : public Engine::Component {
public:
    // False exactly when the native library answers that an update is needed.
    static bool IsCurrentGameVersionLatest();
};

}  // namespace Modules::General
