#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, DefaultsWithoutArguments) {
    auto parsed = App::ParseOptions({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->dataDir, "./creamline-data");
    EXPECT_FALSE(parsed.options->realtime);
}

TEST(OptionsTest, ReadsEveryFlag) {
    auto parsed = App::ParseOptions({"--data", "/tmp/x", "--frames", "12", "--seed", "99", "--levels", "3",
                                     "--realtime", "--script", "s.txt"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options->frames, 12);
    EXPECT_EQ(parsed.options->seed, 99u);
    EXPECT_EQ(parsed.options->levels, 3);
    EXPECT_TRUE(parsed.options->realtime);
    EXPECT_EQ(parsed.options->script, "s.txt");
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
        {{"--data", ""}, "--data needs a folder"},
        {{"--bogus"}, "unknown argument '--bogus'"},
    };
    for (const Case& c : cases) {
        auto parsed = App::ParseOptions(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
