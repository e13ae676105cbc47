#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Advertising {

// The receivers of the player's consent value, by name: the classes that the mediation
// settings list to hear "SetUserConsent". A kit's adapter registers its receiver once, at
// static initialisation or before the start-up queue runs. Main thread only.
class ConsentReceivers {
public:
    using Receiver = std::function<void(bool consent)>;

    // Replaces a receiver of the same name.
    static void Register(std::string name, Receiver receiver);
    static bool Contains(std::string_view name);
    // Every registered name, in name order.
    static std::vector<std::string> Names();
    // Gives the value to each named receiver, in the order of the names; a name that names no
    // receiver is logged as an error and skipped. Answers how many were reached.
    static int SetUserConsent(const std::vector<std::string>& names, bool consent);
};

}  // namespace Modules::Advertising
