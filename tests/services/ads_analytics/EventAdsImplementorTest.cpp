/*
 * Calls the raiser methods of four ad module classes and compares what subscribers receive,
 * written out as text lines, with exact expected strings. RecordAll puts a formatting handler on
 * the eight events of a module, and RaiseAll then calls the eight raisers with fixed arguments, so
 * the lines show both the order of the raises and the order of the arguments within a raise. The
 * later tests attach recorders to the modules of a scripted network service and play load, show
 * and close sequences on them. Handlers write into a vector local to the test, so they are added
 * before the raises and that vector has to be alive while events are raised.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "services/ads_analytics/BannerModuleImplementor.h"
#include "services/ads_analytics/CrossPromoModuleImplementor.h"
#include "services/ads_analytics/InterstitialModuleImplementor.h"
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

using Modules::Advertising::EventAdsImplementor;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingService;
using Modules::General::Abstraction::ObjectMap;
using Result = AdActionResultType;

// The module classes with nothing but their module.
class Banner : public Modules::Advertising::BannerModuleImplementor {
public:
    using BannerModuleImplementor::BannerModuleImplementor;
    // The bodies in these four classes raise nothing, so a line recorded from one of them comes
    // from a direct Invoke_ call and not from showing an ad.
    bool IsBannerAvailable() const override { return false; }
    void IsBannerAvailable(bool) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
};
class Interstitial : public Modules::Advertising::InterstitialModuleImplementor {
public:
    using InterstitialModuleImplementor::InterstitialModuleImplementor;
    bool IsInterstitialAvailable() const override { return false; }
    void IsInterstitialAvailable(bool) override {}
    void ShowInterstitial(const std::string&) override {}
};
class Rewarded : public Modules::Advertising::RewardedVideoModuleImplementor {
public:
    using RewardedVideoModuleImplementor::RewardedVideoModuleImplementor;
    bool IsVideoAvailable() const override { return false; }
    void IsVideoAvailable(bool) override {}
    void ShowVideo(const std::string&) override {}
};
// ShowInterstitial takes no placement here, unlike in Interstitial. The first test expects this
// class to report the module name Interstitial all the same.
class CrossPromo : public Modules::Advertising::CrossPromoModuleImplementor {
public:
    using CrossPromoModuleImplementor::CrossPromoModuleImplementor;
    bool IsInterstitialAvailable() const override { return false; }
    void IsInterstitialAvailable(bool) override {}
    void ShowInterstitial() override {}
};

// Subscribes to every event and writes each raise as one line.
void RecordAll(EventAdsImplementor& implementor, std::vector<std::string>& lines) {
    // Turns a null service into the word "none" before ServiceName() is called on it. The handlers
    // copy this lambda because they are called after RecordAll has returned, while the vector is
    // held by reference so that the caller sees the lines.
    auto service = [](IAdvertisingService* s) {
        return s != nullptr ? s->ServiceName() : std::string("none");
    };
    // Network, impression and id are all strings, so the compiler would accept them in the wrong
    // order. The labels "network=" and "impression=" make a swap visible in the compared line.
    implementor.OnImpressionDataReceive().Add([&lines, service](IAdvertisingService* s, AdModule m,
                                                                std::string network, std::string impression,
                                                                std::string id, double revenue) {
        lines.push_back(fmt::format("impression {} {} network={} impression={} {} {}", service(s),
                                    ToString(m), network, impression, id, revenue));
    });
    implementor.OnAdRequested().Add([&lines, service](IAdvertisingService* s, AdModule m, std::string id) {
        lines.push_back(fmt::format("requested {} {} {}", service(s), ToString(m), id));
    });
    // Delay comes before the result in this event, while show and started carry the result first.
    // The lines keep the order of the event: "120 Success" here, "Error 7" for show.
    implementor.OnAdRespond().Add([&lines, service](IAdvertisingService* s, AdModule m, int delay, Result r,
                                                    std::string error, std::string id) {
        lines.push_back(
            fmt::format("respond {} {} {} {} {} {}", service(s), ToString(m), delay, ToString(r), error, id));
    });
    implementor.OnAdShow().Add([&lines, service](IAdvertisingService* s, AdModule m, Result r, int delay,
                                                 std::string error, std::string id) {
        lines.push_back(
            fmt::format("show {} {} {} {} {} {}", service(s), ToString(m), ToString(r), delay, error, id));
    });
    // The data map is written as compact JSON, so a changed key, value or key order fails the
    // comparison too.
    implementor.OnAdStarted().Add([&lines, service](IAdvertisingService* s, AdModule m, Result r, int delay,
                                                    std::string error, std::string id, ObjectMap data) {
        lines.push_back(fmt::format("started {} {} {} {} {} {} {}", service(s), ToString(m), ToString(r),
                                    delay, error, id, data.dump()));
    });
    // Four strings follow each other here and no delay is passed. Distinct values in RaiseAll tell
    // id, placement and word apart, and an empty error leaves two spaces in a row.
    implementor.OnAdHide().Add([&lines, service](IAdvertisingService* s, AdModule m, Result r,
                                                 std::string error, std::string id, std::string placement,
                                                 std::string word, ObjectMap data) {
        lines.push_back(fmt::format("hide {} {} {} {} {} {} {} {}", service(s), ToString(m), ToString(r),
                                    error, id, placement, word, data.dump()));
    });
    implementor.OnAdClick().Add([&lines, service](IAdvertisingService* s, AdModule m, std::string id) {
        lines.push_back(fmt::format("click {} {} {}", service(s), ToString(m), id));
    });
    implementor.OnAdExpire().Add(
        [&lines, service](IAdvertisingService* s, AdModule m, int delay, std::string id) {
            lines.push_back(fmt::format("expire {} {} {} {}", service(s), ToString(m), delay, id));
        });
}

// Raises the eight events once, in the order in which the expected lines are listed. Adding,
// removing or moving a call here changes the expected vector of the first test.
void RaiseAll(EventAdsImplementor& implementor) {
    // The raiser takes the impression text first and the network second, while handlers get the
    // network first. The two values differ so that the test can see the exchange.
    implementor.Invoke_OnImpressionDataReceive("{\"revenue\":0.5}", "netA", "unit", 0.5);
    implementor.Invoke_OnAdRequested("unit");
    implementor.Invoke_OnAdRespond(120, Result::Success, "", "unit");
    implementor.Invoke_OnAdShow(Result::Error, 7, "broken", "unit");
    implementor.Invoke_OnAdStarted(Result::Success, 30, "", "unit", ObjectMap{{"network", "netA"}});
    // An empty object, not null, is passed as data, so the line ends in "{}".
    implementor.Invoke_OnAdHide(Result::Skip, "", "unit", "Inactivity", "watched", ObjectMap::object());
    implementor.Invoke_OnAdClick("unit");
    implementor.Invoke_OnAdExpire(9, "unit");
}

// The fixture also supplies the manual clock() that the last test moves forward.
class EventAdsImplementorTest : public Testing::EngineFixture {};

// Comparing whole vectors checks the number of raises as well as their text: eight calls must give
// exactly eight lines, so a raise delivered twice or not at all fails as well.
TEST_F(EventAdsImplementorTest,
       EveryRaiserSendsItsServiceAndModuleFirstAndTheNetworkNameBeforeTheImpression) {
    // Declared before the cases, so the modules that were given its address are destroyed first.
    Testing::FakeAdNetworkService service("net");
    struct Case {
        const char* module;
        std::unique_ptr<EventAdsImplementor> implementor;
    };
    // A plain array lets the unique_ptr members be moved into place. A std::vector filled from a
    // braced list would have to copy them, which does not compile.
    Case cases[] = {
        {"Banner", std::make_unique<Banner>(&service)},
        {"Interstitial", std::make_unique<Interstitial>(&service)},
        {"RewardedVideo", std::make_unique<Rewarded>(&service)},
        {"Interstitial", std::make_unique<CrossPromo>(&service)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::vector<std::string> lines;
        // The handlers refer to the vector of this pass, so a module is raised only within its own
        // iteration.
        RecordAll(*c.implementor, lines);
        RaiseAll(*c.implementor);
        const std::string m = c.module;
        // The double space after "Success" in the respond and started lines, and after "Skip" in
        // the hide line, is the empty error text between two separators.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "impression net " + m + " network=netA impression={\"revenue\":0.5} unit 0.5",
                             "requested net " + m + " unit",
                             "respond net " + m + " 120 Success  unit",
                             "show net " + m + " Error 7 broken unit",
                             "started net " + m + " Success 30  unit {\"network\":\"netA\"}",
                             "hide net " + m + " Skip  unit Inactivity watched {}",
                             "click net " + m + " unit",
                             "expire net " + m + " 9 unit",
                         }));
    }
}

// The first RaiseAll meets events with no subscriber and a null service together. The click
// afterwards shows that a null service still reaches handlers as null, printed as "none", and does
// not suppress the event.
TEST_F(EventAdsImplementorTest, RaisersWithoutHandlersOrWithoutAServiceDoNothing) {
    Interstitial withoutService(nullptr);
    EXPECT_NO_THROW(RaiseAll(withoutService));
    std::vector<std::string> lines;
    RecordAll(withoutService, lines);
    withoutService.Invoke_OnAdClick("unit");
    EXPECT_EQ(lines, std::vector<std::string>{"click none Interstitial unit"});
}

// The scripted network keeps the module contract the controllers rely on.
TEST_F(EventAdsImplementorTest, TheFakeNetworkClosesEachShownAdWithExactlyOneHideOfItsContractResult) {
    Testing::FakeAdNetworkService service("net");
    struct Case {
        const char* name;
        std::function<void()> play;
        EventAdsImplementor* implementor;
        std::string hide;  // result, placement, word
    };
    auto& rewarded = service.Rewarded();
    auto& interstitial = service.Interstitial();
    auto& banner = service.Banner();
    // The lambdas hold references to the three modules and run later, in the loop. Three cases
    // share the rewarded module and two the interstitial, so a case has to leave its module closed
    // for the next one.
    Case cases[] = {
        {"rewarded, reward then close",
         [&] {
             rewarded.Load();
             rewarded.ShowVideo("shop");
             rewarded.Reward();
             rewarded.Close();
             // Closing again after the ad has ended must add no second hide. The expected list has
             // one entry, so an extra one fails the case.
             rewarded.Close();
         },
         &rewarded, "Success shop watched"},
        {"rewarded, tap, reward, close",
         [&] {
             rewarded.Load();
             rewarded.ShowVideo("lottery");
             // A tap changes the closing word from "watched" to "clicked", even with the reward
             // after it. The result stays Success because the reward was given.
             rewarded.Click();
             rewarded.Reward();
             rewarded.Close();
         },
         &rewarded, "Success lottery clicked"},
        {"rewarded closed early",
         [&] {
             rewarded.Load();
             rewarded.ShowVideo("shop");
             // With no reward before the close, the result is Skip and the word "canceled".
             rewarded.Close();
             rewarded.Close();
         },
         &rewarded, "Skip shop canceled"},
        {"interstitial",
         [&] {
             // An interstitial has no reward to earn, so even one that ran to its close ends with
             // Skip.
             interstitial.Load();
             interstitial.ShowInterstitial("BeforeResult");
             interstitial.Close();
         },
         &interstitial, "Skip BeforeResult watched"},
        {"interstitial tapped",
         [&] {
             interstitial.Load();
             interstitial.ShowInterstitial("AfterResult");
             interstitial.Click();
             interstitial.Close();
         },
         &interstitial, "Skip AfterResult clicked"},
        {"banner",
         [&] {
             banner.Load();
             // The hide is expected to carry the placement "banner", not the "Default" passed
             // here.
             banner.ShowBanner("Default");
             banner.HideBanner();
             banner.HideBanner();
         },
         &banner, "Success banner watched"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> hides;
        // The handler is kept in a variable so that the same one can be given to Remove. Left on a
        // shared module, it would write into the vector of a finished case.
        const auto record = Modules::Advertising::IEventAds::AdHideEvent::Handler(
            [&hides](IAdvertisingService*, AdModule, Result r, std::string, std::string,
                     std::string placement, std::string word,
                     ObjectMap) { hides.push_back(fmt::format("{} {} {}", ToString(r), placement, word)); });
        c.implementor->OnAdHide().Add(record);
        c.play();
        c.implementor->OnAdHide().Remove(record);
        EXPECT_EQ(hides, std::vector<std::string>{c.hide});
    }
}

TEST_F(EventAdsImplementorTest,
       TheFakeNetworkReportsLoadDelaysOnTheManualClockAndADisplayFailureEndsTheShow) {
    Testing::FakeAdNetworkService service("net");
    auto& video = service.Rewarded();
    std::vector<std::string> lines;
    RecordAll(video, lines);

    // The delay is measured from StartLoad to FinishLoad on the manual clock, so the failed load
    // is reported with 250.
    video.StartLoad();
    clock().Advance(System::TimeSpan::FromMilliseconds(250));
    video.FinishLoad(false, "timeout");
    EXPECT_FALSE(video.IsVideoAvailable());
    // A new load starts a new measurement: the second respond carries 40, not 290.
    video.StartLoad();
    clock().Advance(System::TimeSpan::FromMilliseconds(40));
    video.FinishLoad(true);
    // These two seconds pass between the finished load and the show, and appear as the delay 2000
    // in the started line.
    clock().Advance(System::TimeSpan::FromSeconds(2));
    // The failing show still raises started and then show with Error and delay 0. Close has
    // nothing left to end, which is why the expected lines hold no hide.
    video.FailNextShow("no view");
    video.ShowVideo("shop");
    video.Close();
    video.PayImpression(0.0125);

    // Read after the events, so the comparison also needs the ad data to be unchanged since the
    // started event.
    const std::string data = video.AdData().dump();
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "requested net RewardedVideo net-rewarded",
            "respond net RewardedVideo 250 Error timeout net-rewarded",
            "requested net RewardedVideo net-rewarded",
            "respond net RewardedVideo 40 Success  net-rewarded",
            "started net RewardedVideo Success 2000  net-rewarded " + data,
            "show net RewardedVideo Error 0 no view net-rewarded",
            "impression net RewardedVideo network=fakenet impression={\"network\":\"fakenet\",\"creo_id\":"
            "\"net-rewarded-creo\",\"revenue\":0.0125} net-rewarded 0.0125",
        }));
}

}  // namespace
