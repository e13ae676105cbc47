#pragma once

namespace Code {

// The content catalogue over the configured content library. A placeholder until the catalogue
// arrives. Main thread only.
class ContentManager {
public:
    ContentManager() = default;
};

}  // namespace Code
