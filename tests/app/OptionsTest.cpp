/*
 * Checks how App::ParseOptions turns an argument list into either a set of options or one error
 * message. The result's options are optional: filled on success, empty when the input is rejected,
 * with the reason in error. Tests that read the options therefore assert that they are there
 * first.
 */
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
    // The seed is 2^64 - 1, the largest 64-bit unsigned value, which parsing through a signed type
    // would lose.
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

// Without --frames the levels set the frames' cap (a script alone keeps 900); given frames stay
// as given.
TEST(OptionsTest, LevelsCapTheFramesUnlessTheyAreGiven) {
    struct Case {
        std::vector<std::string> args;
        int levels;
        int frames;
    };
    // A given frame count wins on either side of --levels, so the cap can be settled only after
    // all arguments are read. Five levels alone give 5 * kFramesPerLevel, and with --frames 100
    // they stay at 100.
    const Case cases[] = {
        {{}, 1, App::Options::kFramesPerLevel},
        {{"--script", "demo.txt"}, 1, 900},
        {{"--script", "demo.txt", "--levels", "2"}, 2, 2 * App::Options::kFramesPerLevel},
        {{"--levels", "5"}, 5, 5 * App::Options::kFramesPerLevel},
        {{"--levels", "5", "--frames", "100"}, 5, 100},
        {{"--frames", "100", "--levels", "2"}, 2, 100},
    };
    for (const Case& c : cases) {
        auto parsed = App::ParseOptions(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->levels, c.levels);
        EXPECT_EQ(parsed.options->frames, c.frames);
    }
}

TEST(OptionsTest, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // "12x" checks that the whole word must be a number, not just its start. "-1" as a seed
    // matters because the standard unsigned conversions accept it and wrap it round to a huge
    // value. An empty value gets a different message from a missing one.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a non-negative integer, got '-1'"},
        {{"--frames", "12x"}, "--frames needs a non-negative integer, got '12x'"},
        {{"--seed", "abc"}, "--seed needs an unsigned integer, got 'abc'"},
        {{"--seed", "-1"}, "--seed needs an unsigned integer, got '-1'"},
        {{"--levels", "0"}, "--levels needs a positive integer, got '0'"},
        {{"--levels", "two"}, "--levels needs a positive integer, got 'two'"},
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
