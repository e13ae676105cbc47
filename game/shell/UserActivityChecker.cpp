#include "game/shell/UserActivityChecker.h"

namespace Code {

UserActivityChecker& UserActivityChecker::Instance() {
    static UserActivityChecker instance;
    return instance;
}

void UserActivityChecker::Initialize() {
    initialized_ = true;
}

}  // namespace Code
