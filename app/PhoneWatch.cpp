/*
 * Queues a text line when the network status or the background state changes and prints the queue
 * with a frame number. Start keeps the two delegates it registers, so the destructor can take the
 * same ones off again; in between, the handlers fill the queue under the mutex and Print empties
 * it.
 */
#include "app/PhoneWatch.h"

#include <ostream>

#include <fmt/format.h>

#include "framework/core/native/QxApplicationStateRegister.h"
#include "framework/core/networking/ReachabilityHandler.h"

namespace App {

PhoneWatch::~PhoneWatch() {
    if (!started_) return;
    Modules::Networking::ReachabilityHandler::Instance().RemoveNetworkReachabilityStatusChanged(onNetwork_);
    Modules::General::QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(onBackground_);
}

void PhoneWatch::Start() {
    if (started_) return;
    started_ = true;
    // Both handlers capture this object, so they may not outlive it.
    onNetwork_ = System::Action<Modules::Networking::NetworkStatus>([this](Modules::Networking::NetworkStatus status) {
        Heard(fmt::format("the game hears: network {}", Modules::Networking::Describe(status)));
    });
    onBackground_ = System::Action<bool>([this](bool hidden) {
        Heard(hidden ? "the game hears: entered the background" : "the game hears: back in the foreground");
    });
    Modules::Networking::ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(onNetwork_);
    Modules::General::QxApplicationStateRegister::AddOnApplicationEnteredBackground(onBackground_);
}

void PhoneWatch::Heard(std::string line) {
    std::lock_guard lock(mutex_);
    heard_.push_back(std::move(line));
}

void PhoneWatch::Print(int frame, int frameWidth, std::ostream& out) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock and printing after it keeps a handler from waiting on the output
        // stream.
        lines.swap(heard_);
    }
    for (const std::string& line : lines) out << fmt::format("  frame {:>{}}  {}\n", frame, frameWidth, line);
}

}  // namespace App
