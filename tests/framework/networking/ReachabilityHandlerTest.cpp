/*
 * Checks the monitor that turns the phone's network state into a status and an event. The first
 * use reads the current state silently; after that, each real change raises the event on the Java
 * thread, while a repeated or unknown value raises nothing. Some tests change the network through
 * Phone and flush its thread, and one feeds numbers straight into the native entry point. An
 * engine reset discards the monitor, so the next use builds a new one from the state at that time.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/java/Phone.h"
#include "framework/core/networking/ReachabilityAndroid.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "runtime/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Phone;
using Engine::PhoneNetwork;
using Modules::Networking::NetworkStatus;
using Modules::Networking::ReachabilityAndroid;
using Modules::Networking::ReachabilityHandler;

// Collects the statuses under a lock because they arrive on the phone's thread while the test
// reads from its own.
class Heard {
public:
    System::Action<NetworkStatus> Subscriber() {
        return System::Action<NetworkStatus>([this](NetworkStatus status) {
            std::lock_guard lock(mutex_);
            statuses_.push_back(status);
            // Once set it stays set, so a single delivery on the main thread among many is not
            // lost.
            onMain_ = onMain_ || System::MainThread::IsCurrent();
        });
    }
    std::vector<NetworkStatus> Statuses() {
        std::lock_guard lock(mutex_);
        return statuses_;
    }
    bool AnyOnMain() {
        std::lock_guard lock(mutex_);
        return onMain_;
    }

private:
    std::mutex mutex_;
    std::vector<NetworkStatus> statuses_;
    bool onMain_ = false;
};

class ReachabilityHandlerTest : public Testing::EngineFixture {};

TEST_F(ReachabilityHandlerTest, TheFirstUseReadsTheCurrentStatusWithoutRaising) {
    // Set before the first use, so the monitor must read the state from the phone; no change
    // arrives later to tell it.
    Phone::SetNetwork(PhoneNetwork::Cellular);
    ReachabilityHandler& handler = ReachabilityHandler::Instance();
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWwan);
    EXPECT_EQ(&ReachabilityHandler::Instance(), &handler);
    // Still 1 after several uses: only the first one starts the native side.
    EXPECT_EQ(Phone::CallCount(ReachabilityAndroid::MethodInit), 1);
}

TEST_F(ReachabilityHandlerTest, ThePhonesNetworkChangesRaiseTheEventOnTheJavaThread) {
    Heard heard;
    ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(heard.Subscriber());
    // Each network differs from the one before it, so all three changes count and the event is
    // raised three times.
    for (PhoneNetwork network : {PhoneNetwork::None, PhoneNetwork::Cellular, PhoneNetwork::WiFi}) Phone::SetNetwork(network);
    Phone::Flush();
    EXPECT_EQ(heard.Statuses(), (std::vector<NetworkStatus>{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWwan,
                                                            NetworkStatus::ReachableViaWiFi}));
    EXPECT_FALSE(heard.AnyOnMain());
    EXPECT_EQ(ReachabilityHandler::Instance().GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);
}

TEST_F(ReachabilityHandlerTest, TheHeldStatusAndUnknownValuesRaiseNothing) {
    Heard heard;
    // The throwing subscriber comes first, so the second one hears the change below only if the
    // exception is caught for each subscriber separately.
    ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(
        System::Action<NetworkStatus>([](NetworkStatus) { throw std::runtime_error("subscriber broke"); }));
    ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(heard.Subscriber());
    ReachabilityAndroid::NetworkReachabilityChanged(2);  // Wi-Fi, as held
    // The number 7 matches no status: it is logged as an error and the held status stays as it
    // was.
    ReachabilityAndroid::NetworkReachabilityChanged(7);
    EXPECT_TRUE(heard.Statuses().empty());
    EXPECT_TRUE(log().ContainsError("unknown network status 7"));
    // A real change, from Wi-Fi to no network. The statuses can be read without a flush because
    // this direct call raises the event on the calling thread.
    ReachabilityAndroid::NetworkReachabilityChanged(0);
    EXPECT_EQ(heard.Statuses(), std::vector<NetworkStatus>{NetworkStatus::NotReachable});
    EXPECT_TRUE(log().ContainsError("subscriber broke"));
}

TEST_F(ReachabilityHandlerTest, AnEngineResetStartsAFreshMonitor) {
    ReachabilityHandler::Instance();
    Engine::Player::Reset();
    // The network changes while no monitor exists, so the new one can learn of it only by reading
    // the state when it is created.
    Phone::SetNetwork(PhoneNetwork::None);
    EXPECT_EQ(ReachabilityHandler::Instance().GetNetworkStatus(), NetworkStatus::NotReachable);
    EXPECT_EQ(Phone::CallCount(ReachabilityAndroid::MethodInit), 1);
    Heard heard;
    ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(heard.Subscriber());
    Phone::SetNetwork(PhoneNetwork::WiFi);
    Phone::Flush();
    // Only the change after subscribing is heard; the status read at creation raised no event.
    EXPECT_EQ(heard.Statuses(), std::vector<NetworkStatus>{NetworkStatus::ReachableViaWiFi});
}

}  // namespace
