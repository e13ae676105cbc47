#pragma once

#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/networking/NetworkStatus.h"
#include "runtime/Delegate.h"

namespace App {

// What the game itself heard of the phone's changes during a run: the network status the
// reachability handler raised and the application's background state, as lines for the host's
// output. The handlers run on the phone's thread (or the main thread for "visible again"), so
// they only queue a line; the host prints the queue on the main thread after each step.
class PhoneWatch {
public:
    PhoneWatch() = default;
    ~PhoneWatch();
    PhoneWatch(const PhoneWatch&) = delete;
    PhoneWatch& operator=(const PhoneWatch&) = delete;

    // Subscribes to both events (once; after the phone started).
    void Start();
    // Prints and clears what was heard since the last call, marked with the frame.
    void Print(int frame, int frameWidth, std::ostream& out);

private:
    void Heard(std::string line);

    std::mutex mutex_;
    std::vector<std::string> heard_;
    System::Action<Modules::Networking::NetworkStatus> onNetwork_;
    System::Action<bool> onBackground_;
    bool started_ = false;
};

}  // namespace App
