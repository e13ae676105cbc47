#pragma once

namespace Code {

// What the room left behind hands to the room entered: made new for each switch by whoever asks
// for it, kept by the room entered. The rooms' own contexts derive from it. Main thread only.
class RoomContext {
public:
    RoomContext() = default;
    virtual ~RoomContext();
};

}  // namespace Code
