#pragma once

namespace Code {

// The keeper of the player's activity dates (last leave, piggy-bank gift, opening and full
// dates), one per process, made on the first use of Instance. The start-up calls Initialize once
// the start-up queue has completed. This form keeps no dates yet; it only notes that it was
// initialized. Main thread only.
class UserActivityChecker {
public:
    static UserActivityChecker& Instance();

    void Initialize();
    bool IsInitialized() const { return initialized_; }

private:
    UserActivityChecker() = default;

    bool initialized_ = false;
};

}  // namespace Code
