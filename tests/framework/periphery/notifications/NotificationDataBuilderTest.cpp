/*
 * Checks that the notification builder refuses to build while a required text is unset, and that
 * each record it builds is independent of the builder. A table of fill functions covers the
 * missing values, and one full chain of setters covers the copied values and the default repeat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/periphery/notifications/obsolete/NotificationDataBuilder.h"
#include "framework/periphery/notifications/obsolete/QxNotificationSettings.h"
#include "runtime/Exceptions.h"

namespace {

using namespace Modules::Notification::Obsolete;

// Unset differs from empty: empty strings count as given and build. The check goes Key, Id, Title
// and stops at the first gap, so a builder with nothing set names Key.
TEST(NotificationDataBuilderTest, BuildNamesTheFirstMissingTextKeyThenIdThenTitle) {
    const struct {
        const char* name;
        std::function<void(NotificationDataBuilder&)> fill;
        const char* missing;  // null: it builds
    } cases[] = {
        {"nothing", [](NotificationDataBuilder&) {}, "Key"},
        {"id and title", [](NotificationDataBuilder& b) { b.SetId("1").SetTitle("t"); }, "Key"},
        {"key and title", [](NotificationDataBuilder& b) { b.SetKey("k").SetTitle("t"); }, "Id"},
        {"key and id", [](NotificationDataBuilder& b) { b.SetKey("k").SetId("1"); }, "Title"},
        {"a key set back to none", [](NotificationDataBuilder& b) { b.SetKey("k").SetId("1").SetTitle("t").SetKey(std::nullopt); }, "Key"},
        {"empty texts", [](NotificationDataBuilder& b) { b.SetKey("").SetId("").SetTitle(""); }, nullptr},
    };
    for (const auto& c : cases) {
        // A fresh builder for each case, so no value carries over from the previous one.
        NotificationDataBuilder builder;
        c.fill(builder);
        if (c.missing) {
            try {
                builder.Build();
                // Reached when Build returns normally; without this line a missing value that went
                // unnoticed would pass the test.
                ADD_FAILURE() << c.name << ": built";
            } catch (const System::ArgumentNullException& error) {
                EXPECT_EQ(error.ParamName(), c.missing) << c.name;
            }
        } else {
            EXPECT_NO_THROW(builder.Build()) << c.name;
        }
    }
}

// Setters return the builder, so calls chain up to Build. DaysRepeat is not set in the chain and
// comes out as 1.
TEST(NotificationDataBuilderTest, TheRecordRepeatsDailyUnlessToldAndCopiesEveryValue) {
    const System::DateTime fire(2024, 5, 6, 7, 8, 9);
    NotificationDataBuilder builder;
    const NotificationData built = builder.SetKey("k")
                                       .SetId("1")
                                       .SetTitle("t")
                                       .SetDescription("d")
                                       .SetFireDate(fire)
                                       .SetCustomViewFactoryClassName("View")
                                       .Build();
    EXPECT_EQ(built.DaysRepeat, 1);
    EXPECT_EQ(built.Description, "d");
    EXPECT_EQ(built.FireDate, fire);
    EXPECT_EQ(built.CustomViewFactoryClassName, "View");
    const NotificationData copy(built);
    EXPECT_EQ(copy, built);
    // The builder stays usable after Build and keeps its values, so one changed setter is enough
    // for a second record.
    EXPECT_EQ(builder.SetDaysRepeat(3).Build().DaysRepeat, 3);
    EXPECT_EQ(built.DaysRepeat, 1) << "Build answers a copy";

    // Default settings use opaque black for both text colours and have no icon texture.
    const QxNotificationSettings settings;
    EXPECT_EQ(settings.TitleColor, Engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(settings.DescriptionColor, Engine::Color32(0, 0, 0, 255));
    EXPECT_FALSE(settings.NotificationIconTexture.IsSet());
}

}  // namespace
