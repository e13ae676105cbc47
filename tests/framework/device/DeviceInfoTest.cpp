/*
 * Tests how DeviceInfo derives, stores and repairs the device id. A request reads the id kept in
 * the preferences; if there is none, or it is malformed, the lower-cased system identifier is
 * hashed with a salt and the result is stored. The fixture plants a known identifier so that the
 * expected hash can be computed independently, and Player::Reset separates one simulated run from
 * the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/SystemInfo.h"
#include "engine/core/Player.h"
#include "engine/java/Phone.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/device/DeviceInfo.h"
#include "framework/core/device/HashUtilities.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::HelperClasses::DeviceInfo;
using Modules::General::HelperClasses::HashUtilities;

class DeviceInfoTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SystemInfo::Facts facts = Engine::SystemInfo::Current();
        // The upper-case letters matter: Expected hashes the same text in lower case, so an id
        // made without lower-casing would not match.
        facts.deviceUniqueIdentifier = "5F1C9A3E7B2D4C8E9A0B1C2D3E4F5A6B";
        Engine::SystemInfo::Set(facts);
    }

    static std::string Request() {
        std::string id;
        DeviceInfo::RequestDeviceId(System::Action<std::string>([&](std::string answer) { id = std::move(answer); }));
        return id;  // the callback ran within the call
    }

    static std::string Expected() {
        return HashUtilities::Sha1Hash("5f1c9a3e7b2d4c8e9a0b1c2d3e4f5a6b", DeviceInfo::DeviceIdHashSalt);
    }
};

TEST_F(DeviceInfoTest, AFreshInstallationHashesTheLowerCasedIdentifierOnceAndStoresIt) {
    const std::string id = Request();
    EXPECT_EQ(id, Expected());
    // A SHA-1 digest has 20 bytes, written as two hexadecimal digits each.
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(Engine::Prefs::GetString(DeviceInfo::DeviceIdKey), id);
    // A later run reads the stored id back and does not hash again: a changed identifier
    // leaves it as it is.
    Engine::Player::Reset();
    Engine::SystemInfo::Facts facts = Engine::SystemInfo::Current();
    facts.deviceUniqueIdentifier = "another-identifier";
    Engine::SystemInfo::Set(facts);
    EXPECT_EQ(Request(), id);
}

TEST_F(DeviceInfoTest, ACorruptStoredIdIsKeptAsideAndMadeAgain) {
    // One text is no hexadecimal at all, one has the right 40 digits but in upper case, and one is
    // lower case but a digit too long. Each breaks a different part of the format check.
    const std::string stored[] = {"not a device id", "A9993E364706816ABA3E25717850C26C9CD0D89D",
                                  std::string(41, 'a')};
    for (const std::string& bad : stored) {
        SCOPED_TRACE(bad);
        Engine::Player::Reset();
        Engine::Prefs::SetString(DeviceInfo::DeviceIdKey, bad);
        EXPECT_EQ(Request(), Expected());
        EXPECT_EQ(Engine::Prefs::GetString(DeviceInfo::DeviceIdKey), Expected());
        // The rejected text survives under a second key, so replacing the id loses nothing.
        EXPECT_EQ(Engine::Prefs::GetString(std::string(DeviceInfo::DeviceIdKey) + ".corrupt"), bad);
        EXPECT_TRUE(log().ContainsError("stored device id"));
    }
}

TEST_F(DeviceInfoTest, TheAsyncRequestCompletesWithTheSameIdAndTheVersionComesFromTheBuild) {
    // The task is complete on return, so its result can be read without waiting.
    auto task = DeviceInfo::RequestDeviceIdAsync(5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), Expected());
    Engine::Phone::Facts facts = Engine::Phone::CurrentFacts();
    facts.release = "14";
    Engine::Phone::SetFacts(facts);
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), "14");
}

}  // namespace
