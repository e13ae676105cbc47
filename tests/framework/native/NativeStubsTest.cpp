/*
 * Calls the managers that front native features and checks their neutral answers, the actions they
 * pass events on to, and the link they open through the engine. Memory warnings and texture
 * results enter through static functions that the tests call themselves, in place of the platform.
 * The actions behind those functions outlive a single call, so the tests take out what they
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "framework/core/native/QxApplicationWebViewController.h"
#include "framework/core/native/QxCountryCodeRegister.h"
#include "framework/core/native/QxMemoryWarningManager.h"
#include "framework/core/native/QxRatePopupManager.h"
#include "framework/core/native/QxSwipeHandlerManager.h"
#include "framework/core/native/QxSystemSharingManager.h"
#include "framework/core/native/QxTextureManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::General;

class NativeStubsTest : public Testing::EngineFixture {};

TEST_F(NativeStubsTest, MemoryWarningsReachRegisteredActionsUntilUnregistered) {
    int first = 0, second = 0;
    System::Action<> a([&] { ++first; });
    System::Action<> b([&] { ++second; });
    QxMemoryWarningManager::RegisterMemoryWarning(a);
    QxMemoryWarningManager::RegisterMemoryWarning(b);
    // The test makes no separate setup call, so registering must have initialized the manager.
    EXPECT_TRUE(QxMemoryWarningManager::IsInitialized());

    // Of the three warnings, both actions hear the first, only b hears the second and neither
    // hears the third, hence the counts 1 and 2.
    QxMemoryWarningManager::MemoryWarningCallback();
    QxMemoryWarningManager::UnregisterMemoryWarning(a);
    QxMemoryWarningManager::MemoryWarningCallback();
    QxMemoryWarningManager::UnregisterMemoryWarning(b);
    QxMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(NativeStubsTest, TheTextureLoaderKnowsNoImageAndPassesNativeAnswersToItsCallbacks) {
    QxTextureManager::RuntimeInitialize();
    QxTextureManager::QxTextureLoader loader;
    const TextureInfo info = loader.GetInfo("a.png");
    EXPECT_FALSE(info.exist);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 0);
    // Zero stands for no texture, in the direct and in the asynchronous form.
    EXPECT_EQ(loader.LoadTexture("a.png", true), 0);
    EXPECT_EQ(loader.LoadTextureAsync("a.png", false), 0);
    // This loader never gave out handle 5; releasing it still has to return without an error.
    loader.ReleaseTexture(5);

    // Events are recorded in order with both handles, so one comparison at the end covers their
    // order, their values and the silence before Init and after Deinit.
    std::vector<std::pair<std::string, std::pair<NativeTextureHandle, NativeTextureHandle>>> heard;
    QxTextureManager::QxTextureLoader::OnTextureLoad(1, 2);  // nothing stored yet
    loader.Init(ITextureLoader::Callback([&](NativeTextureHandle id, NativeTextureHandle p) { heard.push_back({"load", {id, p}}); }),
                ITextureLoader::Callback([&](NativeTextureHandle id, NativeTextureHandle p) { heard.push_back({"fail", {id, p}}); }));
    QxTextureManager::QxTextureLoader::OnTextureLoad(3, 4);
    QxTextureManager::QxTextureLoader::OnTextureFail(5, 6);
    // Drops the stored callbacks, so the calls with 7 to 10 leave no record. They hold a reference
    // to a local list and must not stay behind after the test.
    loader.Deinit();
    QxTextureManager::QxTextureLoader::OnTextureLoad(7, 8);
    QxTextureManager::QxTextureLoader::OnTextureFail(9, 10);

    const decltype(heard) expected = {{"load", {3, 4}}, {"fail", {5, 6}}};
    EXPECT_EQ(heard, expected);
}

TEST_F(NativeStubsTest, TheOtherFrontsAnswerNeutrally) {
    EXPECT_FALSE(QxRatePopupManager::IsAvalaiblePopUp());
    QxRatePopupManager::ShowPopUp();
    QxSwipeHandlerManager::Update();
    EXPECT_EQ(QxSwipeHandlerManager::PopHistory(), "");
    QxSystemSharingManager::Share("t", "i.png", "u");
    // A null picture is accepted like the others. The Share calls return nothing to compare, so
    // the test only shows that they come back.
    QxSystemSharingManager::Share("t", std::shared_ptr<Engine::Texture2D>(), "u");
    QxSystemSharingManager::Share("t", std::vector<std::uint8_t>{1, 2}, 1, 1, "u");
    EXPECT_EQ(QxCountryCodeRegister::LocalPlayerCountryCode(), "BY");
}

TEST_F(NativeStubsTest, ShowUrlOpensTheUrlThroughTheEngineAndRefusesAnEmptyOne) {
    // The list may already hold links from earlier, so the test measures growth: two calls must
    // add one entry, as the empty link is refused.
    const auto before = Engine::Application::OpenedUrls().size();
    QxApplicationWebViewController::ShowUrlInApplication("https://example.com/policy", "Policy");
    QxApplicationWebViewController::ShowUrlInApplication("", "Nothing");
    const auto urls = Engine::Application::OpenedUrls();
    // Ends the test on a wrong count, so back() is never called on an empty list.
    ASSERT_EQ(urls.size(), before + 1);
    EXPECT_EQ(urls.back(), "https://example.com/policy");
}

}  // namespace
