#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, DefaultsWithoutArguments) {
    auto parsed = App::ParseOptions({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->dataDir, "./creamline-data");
    EXPECT_FALSE(parsed.options->realtime);
    EXPECT_FALSE(parsed.options->simulatedAds);
    EXPECT_FALSE(parsed.options->seed) << "the host draws one";
}

TEST(OptionsTest, ReadsEveryFlag) {
    auto parsed = App::ParseOptions({"--data", "/tmp/x", "--frames", "12", "--seed", "18446744073709551615",
                                     "--realtime", "--script", "s.txt", "--simulated-ads"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options->frames, 12);
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
    EXPECT_TRUE(parsed.options->realtime);
    EXPECT_EQ(parsed.options->script, "s.txt");
    EXPECT_TRUE(parsed.options->simulatedAds);
}

TEST(OptionsTest, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a non-negative integer, got '-1'"},
        {{"--frames", "12x"}, "--frames needs a non-negative integer, got '12x'"},
        {{"--seed", "abc"}, "--seed needs an unsigned integer, got 'abc'"},
        {{"--seed", "-1"}, "--seed needs an unsigned integer, got '-1'"},
        {{"--levels", "3"}, "--levels is not available yet: a run plays one level and stops at its end"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--script", ""}, "--script needs a file"},
        {{"--bogus"}, "unknown argument '--bogus'"},
    };
    for (const Case& c : cases) {
        auto parsed = App::ParseOptions(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
