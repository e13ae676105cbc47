#pragma once

#include "engine/core/Component.h"
#include "runtime/Delegate.h"

namespace Code {

// The jar pressed over the finished cake. This form counts the presses and notes that it left;
// the jar's animation comes later. Main thread only.
class FinalJar : public Engine::Component {
public:
    FinalJar() = default;
    FinalJar(const FinalJar& other) = default;

    virtual void Press(System::Action<> onPressed);
    virtual void GetOut() { gone_ = true; }

    int Presses() const { return presses_; }
    bool Gone() const { return gone_; }

private:
    int presses_ = 0;
    bool gone_ = false;
};

}  // namespace Code
