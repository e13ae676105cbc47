#pragma once

namespace Code {

// The stack of message boxes, reached as Env.UI.Messages. This form holds no box kinds yet, so
// its stack stays empty. Main thread only.
class UIMessages {
public:
    // Closes every box without its callbacks; with no box shown it does nothing.
    void CloseAll();
};

}  // namespace Code
