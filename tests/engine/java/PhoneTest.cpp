/*
 * Drives a simulated phone from both ends: the tests call its library through JavaClass as a game
 * would, and change its state through Phone's static functions. A state change takes hold at once
 * on the calling thread, while the callback it causes is posted to the phone's own thread, so a
 * test calls Phone::Flush before it reads what a RecordingProxy received. Phone state and
 * registered classes are shared by the whole process and return to their defaults on
 * Player::Reset; the device id outlives that reset because it is stored in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Player.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/Phone.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using EngineTests::RecordingProxy;

constexpr const char* kActivity = "com.qxlibset.QxActivity.QxActivity";
constexpr const char* kReachability = "com.qxlibset.QxNetworkReachability.QxNetworkReachability";
constexpr const char* kUtilities = "com.qxlibset.Utilities.Utilities";
// The callbacks in these tests all implement this one interface. Its OnCallback receives a bool
// for visibility, an int for the network and no argument for a popup button.
constexpr const char* kCallback = "com.qxlibset.QxActivity.IQxLibSetCallback";

class PhoneTest : public Testing::EngineFixture {
protected:
    // Player::Reset leaves the data folder where a test put it, as the device id test relies on,
    // so Application and SystemInfo are reset here to keep one test's folder and identifier out of
    // the next.
    void TearDown() override {
        EngineFixture::TearDown();
        Application::Reset();
        SystemInfo::Reset();
    }

    // Hands the library a callback as the game does, through its static method.
    std::shared_ptr<RecordingProxy> GiveCallback(const char* javaClass, const char* method) {
        // The library keeps its own reference, so the callback lives on when a caller drops the
        // returned pointer; the reset test depends on this.
        auto callback = std::make_shared<RecordingProxy>(kCallback);
        JavaClass(javaClass).CallStatic(method, {callback});
        return callback;
    }

    static std::string ReadFile(const std::filesystem::path& file) { return EngineTests::ReadText(file); }
};

TEST_F(PhoneTest, ItsLibraryAnswersAsAHealthyPhone) {
    JavaClass activity(kActivity), reachability(kReachability), utilities(kUtilities);
    // Values are fetched as plain JavaValue and compared by their description, so one table can
    // hold booleans, numbers and strings; strings come out in quotes. The network status 2 is the
    // Wi-Fi default, next to 1 for cellular and 0 for no network. An unknown metadata key gives 0
    // and no exception.
    const struct {
        std::function<JavaValue()> call;
        std::string answer;
    } cases[] = {
        {[&] { return activity.CallStatic<JavaValue>("QxActivityIsNeedToUpdate"); }, "false"},
        {[&] { return activity.CallStatic<JavaValue>("QxActivityGetIsReferrerInfoValid"); }, "false"},
        {[&] { return activity.CallStatic<JavaValue>("QxActivityGetReferrerScheme"); }, "\"\""},
        {[&] { return activity.CallStatic<JavaValue>("QxActivityGetReferrerInfo"); }, "\"\""},
        {[&] { return activity.CallStatic<JavaValue>("QxActivityGetReferrerString"); }, "\"\""},
        {[&] { return reachability.CallStatic<JavaValue>("QxNetworkReachabilityNetworkStatus"); }, "2"},
        {[&] {
             return utilities.CallStatic<JavaValue>("UtilitiesGetMetaDataInt", {Phone::kSplashScalingKey});
         },
         "1"},
        {[&] { return utilities.CallStatic<JavaValue>("UtilitiesGetMetaDataInt", {"no.such.key"}); }, "0"},
        {[&] { return utilities.CallStatic<JavaValue>("UtilitiesGetStoreTwoAdvertisingId"); },
         "\"3f9c1e52-7a4b-4d86-9e21-6b0d5c8a47f3\""},
        {[] { return JavaClass("android.os.Build$VERSION").GetStatic<JavaValue>("RELEASE"); }, "\"12\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call().Describe(), c.answer);
    activity.CallStatic("QxActivityProcessReferrer");
    // The record keeps call order and repeats, hence two UtilitiesGetMetaDataInt entries. Reading
    // the static field RELEASE is no method call and leaves no entry.
    EXPECT_EQ(Phone::Calls(), (std::vector<std::string>{
                                  "QxActivityIsNeedToUpdate",
                                  "QxActivityGetIsReferrerInfoValid",
                                  "QxActivityGetReferrerScheme",
                                  "QxActivityGetReferrerInfo",
                                  "QxActivityGetReferrerString",
                                  "QxNetworkReachabilityNetworkStatus",
                                  "UtilitiesGetMetaDataInt",
                                  "UtilitiesGetMetaDataInt",
                                  "UtilitiesGetStoreTwoAdvertisingId",
                                  "QxActivityProcessReferrer",
                              }));

    // SetFacts takes a whole set, so the current one is copied and edited to keep the other facts.
    // The library reads them at call time: the same JavaClass objects now see scaling 2 where they
    // saw 1.
    Phone::Facts facts = Phone::CurrentFacts();
    facts.updateNeeded = true;
    facts.release = "14";
    facts.metaData["engine.splash.scaling"] = 2;
    Phone::SetFacts(facts);
    EXPECT_TRUE(activity.CallStatic<bool>("QxActivityIsNeedToUpdate"));
    EXPECT_EQ(utilities.CallStatic<std::int32_t>("UtilitiesGetMetaDataInt", {Phone::kSplashScalingKey}), 2);
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<std::string>("RELEASE"), "14");
}

TEST_F(PhoneTest, VisibilityAndNetworkChangesReachTheirCallbacksOnThePhonesThreadInOrder) {
    auto visibility = GiveCallback(kActivity, "QxActivitySetCallbackChangeVisibleState");
    auto network = GiveCallback(kReachability, "QxNetworkReachabilityInit");

    Phone::SetVisible(false);
    Phone::SetVisible(false);  // no change, nothing to tell
    Phone::SetNetwork(PhoneNetwork::None);
    // Checked before any Flush: the engine's reachability follows SetNetwork at once, and only the
    // callback waits for the phone's thread.
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Phone::SetNetwork(PhoneNetwork::Cellular);
    Phone::SetVisible(true);
    Phone::Flush();

    EXPECT_EQ(visibility->Texts(), (std::vector<std::string>{"OnCallback(false)", "OnCallback(true)"}));
    // The callback gets the same codes that the status method returns: 0 for None, then 1 for
    // Cellular.
    EXPECT_EQ(network->Texts(), (std::vector<std::string>{"OnCallback(0)", "OnCallback(1)"}));
    const std::thread::id phone = EngineTests::PhoneThreadId();
    for (const auto& call : visibility->Calls()) EXPECT_EQ(call.thread, phone);
    for (const auto& call : network->Calls()) EXPECT_EQ(call.thread, phone);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(JavaClass(kReachability).CallStatic<std::int32_t>("QxNetworkReachabilityNetworkStatus"), 1);

    // A later callback replaces the one the library kept.
    auto second = GiveCallback(kActivity, "QxActivitySetCallbackChangeVisibleState");
    Phone::SetVisible(false);
    Phone::Flush();
    // Still the two calls from before, so the replaced callback is no longer told.
    EXPECT_EQ(visibility->Calls().size(), 2u);
    EXPECT_EQ(second->Texts(), std::vector<std::string>{"OnCallback(false)"});
}

TEST_F(PhoneTest, FactsChangedBeforeACallbackWasGivenAreOnlyFacts) {
    Phone::SetVisible(false);
    Phone::SetNetwork(PhoneNetwork::None);
    // Registering a callback does not replay the current state, so a caller that needs it has to
    // ask for it, as the status call below does.
    auto visibility = GiveCallback(kActivity, "QxActivitySetCallbackChangeVisibleState");
    Phone::Flush();
    EXPECT_TRUE(visibility->Calls().empty());
    EXPECT_FALSE(Phone::Visible());
    EXPECT_EQ(JavaClass(kReachability).CallStatic<std::int32_t>("QxNetworkReachabilityNetworkStatus"), 0);
    // The text starts with the device id, which differs between data folders, so the comparison
    // begins at the first comma after it.
    EXPECT_EQ(Phone::Describe().substr(Phone::Describe().find(", ")),
              ", network not reachable, activity in the background");
}

TEST_F(PhoneTest, APopupShowsUntilOneOfItsButtonsIsPressed) {
    auto positive = std::make_shared<RecordingProxy>(kCallback);
    auto neutral = std::make_shared<RecordingProxy>(kCallback);
    // Labels and callbacks are matched by slot: slot 0 is "OK" with positive, slot 1 has neither
    // label nor callback, and slot 2 is "Later" with neutral. The last argument arrives as
    // boldAcceptButton.
    JavaClass(kActivity).CallStatic("QxActivityShowPopup",
                                    {"Title", "Message", true, JavaStringArray{"OK", std::nullopt, "Later"},
                                     positive, nullptr, neutral, false});
    std::optional<Phone::Popup> popup = Phone::ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title, "Title");
    EXPECT_EQ(popup->message, "Message");
    EXPECT_TRUE(popup->cancelable);
    EXPECT_EQ(popup->labels, (JavaStringArray{"OK", std::nullopt, "Later"}));
    EXPECT_EQ(popup->buttons[0], positive);
    EXPECT_EQ(popup->buttons[1], nullptr);
    EXPECT_FALSE(popup->boldAcceptButton);

    EXPECT_FALSE(Phone::PressPopupButton(1)) << "an empty slot";
    EXPECT_FALSE(Phone::PressPopupButton(3));
    // The press closes the popup at once, so the next two checks hold without a Flush; the
    // button's callback is posted and needs the Flush before it can be read.
    EXPECT_TRUE(Phone::PressPopupButton(2));
    EXPECT_FALSE(Phone::ShownPopup());
    EXPECT_FALSE(Phone::PressPopupButton(0)) << "the popup has closed";
    Phone::Flush();
    EXPECT_TRUE(positive->Calls().empty());
    ASSERT_EQ(neutral->Texts(), std::vector<std::string>{"OnCallback()"});
    EXPECT_EQ(neutral->Calls()[0].thread, EngineTests::PhoneThreadId());

    JavaClass(kActivity).CallStatic("QxActivityShowToast", {"Saved"});
    JavaClass(kActivity).CallStatic("QxActivitySetDebugEnable", {true});
    EXPECT_EQ(Phone::Toasts(), std::vector<std::string>{"Saved"});
    EXPECT_TRUE(Phone::DebugEnabled());
}

TEST_F(PhoneTest, TheDeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    EngineTests::TempFolder root;
    ASSERT_TRUE(Application::SetDataFolder((root / "data").string()));
    // Taken before Phone::Start, because starting the phone puts its device id in place of the
    // engine's own identifier.
    const std::string before = SystemInfo::DeviceUniqueIdentifier();

    Phone::Start();
    const std::string id = Phone::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(ReadFile(root / "data" / "phone" / "device_id"), id);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id) << "the engine's identifier is the phone's";
    EXPECT_EQ(Phone::Describe(), "device id " + id + ", network reachable via Wi-Fi, activity visible");

    // The reset undoes the engine's identifier but not the file, so the next DeviceId call finds
    // the stored id and returns the same 32 digits.
    Player::Reset();
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), before) << "a reset gives the engine its own back";
    EXPECT_EQ(Phone::DeviceId(), id) << "read back, not made again";

    // An id written by an earlier run in another form is not the phone's: it is kept aside.
    const struct {
        const char* name;
        std::string stored;
    } unreadable[] = {{"garbage", "not an id"}, {"empty", ""}, {"upper case", std::string(32, 'A')}};
    // The upper case row has the right length and still fails, so a stored id must be 32
    // lower-case hex digits. An empty file counts as unreadable too and is not taken for a first
    // run.
    for (const auto& c : unreadable) {
        // The reset has to come before the file is overwritten and read: without it the phone
        // could answer with the id it already holds and not look at the file.
        Player::Reset();
        log().Clear();
        EngineTests::WriteText(root / "data" / "phone" / "device_id", c.stored);
        const std::string made = Phone::DeviceId();
        EXPECT_NE(made, id) << c.name;
        EXPECT_EQ(made.size(), 32u) << c.name;
        EXPECT_EQ(ReadFile(root / "data" / "phone" / "device_id"), made) << c.name;
        // A later row replaces the copy set aside by the row before, so only the latest unreadable
        // content is kept.
        EXPECT_EQ(ReadFile(root / "data" / "phone" / "device_id.corrupt"), c.stored) << c.name;
        EXPECT_TRUE(log().ContainsError("cannot be read")) << c.name;
    }
}

TEST_F(PhoneTest, ADeviceIdThatCannotBeWrittenHoldsForTheRun) {
    EngineTests::TempFolder root;
    EngineTests::WriteText(root / "file", "a file where the data folder should be");
    // The data path names an ordinary file, so no phone folder can be created below it. The id is
    // then held in memory, which the second call shows by returning the same one.
    Application::SetPersistentDataPath((root / "file").string());
    const std::string id = Phone::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Phone::DeviceId(), id);
    EXPECT_TRUE(log().ContainsError("cannot be written"));
}

TEST_F(PhoneTest, AResetStopsThePhoneAndForgetsWhatItWasGiven) {
    // The shared pointer that GiveCallback returns ends with this statement, so afterwards only
    // the library keeps the proxy alive. The weak pointer can then show whether the reset released
    // it.
    std::weak_ptr<JavaProxy> given = GiveCallback(kActivity, "QxActivitySetCallbackChangeVisibleState");
    JavaClasses::Register(JavaClassDefinition("com.example.Extra"));
    Phone::SetNetwork(PhoneNetwork::None);
    Phone::SetVisible(false);
    Phone::Flush();
    ASSERT_TRUE(Phone::IsRunning());

    Player::Reset();
    EXPECT_FALSE(Phone::IsRunning());
    EXPECT_TRUE(given.expired()) << "the library let its callback go";
    // Visibility and network were both changed above, so these checks show a return to the
    // defaults, and the engine's reachability follows them back.
    EXPECT_TRUE(Phone::Visible());
    EXPECT_EQ(Phone::Network(), PhoneNetwork::WiFi);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Phone::Calls().empty());
    EXPECT_FALSE(JavaClasses::Find("com.example.Extra"));
}

}  // namespace
