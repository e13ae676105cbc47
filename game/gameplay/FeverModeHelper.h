#pragma once

namespace Code {

// The level's fever state. This form only records the zone the generator started; the fever
// effects come later. Main thread only.
class FeverModeHelper {
public:
    virtual ~FeverModeHelper() = default;
    // A fever zone of `feverShapesCount` gradable shapes begins.
    virtual void Start(int feverShapesCount);

    int LastStartedCount() const { return lastStartedCount_; }

private:
    int lastStartedCount_ = 0;
};

}  // namespace Code
