/*
 * Tests reading, printing, creating and ordering Guid values. Whatever accepted form a text has,
 * it must parse to the same value and print back in lower case with hyphens. Parse and TryParse
 * must agree on what is valid: where one throws FormatException, the other returns false.
 */
#include "runtime/Guid.h"

#include <gtest/gtest.h>
#include <set>
#include <unordered_set>

#include "runtime/Exceptions.h"

namespace {

using System::Guid;

TEST(GuidTest, TextRoundTripsInEveryAcceptedForm) {
    const std::string canonical = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // Upper case, braces, parentheses, missing hyphens and surrounding white space are all
    // accepted.
    const char* forms[] = {
        "0f8fad5b-d9cb-469f-a165-70867728950e",   "0F8FAD5B-D9CB-469F-A165-70867728950E",
        "{0f8fad5b-d9cb-469f-a165-70867728950e}", "(0f8fad5b-d9cb-469f-a165-70867728950e)",
        "0f8fad5bd9cb469fa16570867728950e",       "  0f8fad5b-d9cb-469f-a165-70867728950e\n",
    };
    for (const char* text : forms) {
        Guid g;
        ASSERT_TRUE(Guid::TryParse(text, g)) << text;
        EXPECT_EQ(g.ToString(), canonical) << text;
        EXPECT_EQ(Guid::Parse(text), g) << text;
    }
    Guid g = Guid::Parse(canonical);
    EXPECT_EQ(g.ToString('N'), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(g.ToString('B'), "{" + canonical + "}");
    EXPECT_EQ(g.ToString('P'), "(" + canonical + ")");
    // Bytes follow the order of the text: the leading "0f" is byte 0 and the closing "0e" is byte
    // 15.
    EXPECT_EQ(g.ToBytes()[0], 0x0f);
    EXPECT_EQ(g.ToBytes()[15], 0x0e);
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Parse("00000000-0000-0000-0000-000000000000").IsEmpty());
}

TEST(GuidTest, BadTextIsRejected) {
    const char* bad[] = {
        "",
        "0f8fad5b-d9cb-469f-a165-70867728950",     // a digit short
        "0f8fad5b-d9cb-469f-a165-70867728950e0",   // a digit long
        "0f8fad5bd9cb-469f-a165-70867728950e-",    // hyphen moved
        "0f8fad5b-d9cb-469f-a165-70867728950g",    // not hex
        "{0f8fad5b-d9cb-469f-a165-70867728950e)",  // mismatched brackets
        "{0f8fad5bd9cb469fa16570867728950e}",      // braces need hyphens
        "0f8fad5b d9cb 469f a165 70867728950e",
    };
    for (const char* text : bad) {
        // Starts from a value that is not empty, so a failed TryParse that cleared its output
        // would be noticed.
        Guid g = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
        EXPECT_FALSE(Guid::TryParse(text, g)) << text;
        EXPECT_FALSE(g.IsEmpty()) << "untouched on failure";
        EXPECT_THROW(Guid::Parse(text), System::FormatException) << text;
    }
}

TEST(GuidTest, NewGuidsAreVersion4AndDistinct) {
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        Guid g = Guid::NewGuid();
        std::string text = g.ToString();
        // Position 14 opens the third group (8 + 1 + 4 + 1) and holds the version digit. Position
        // 19 opens the fourth, where the two top bits are fixed at 10, leaving only 8, 9, a or b.
        ASSERT_EQ(text[14], '4') << text;
        ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        // The insert reports false for a value already in the set, so any repeat among the 1000
        // stops the test.
        ASSERT_TRUE(seen.insert(g).second) << text;
    }
}

TEST(GuidTest, OrdersAsItsText) {
    // Listed out of order on purpose for the set to sort. A 1 in the first group outweighs a 1 in
    // the last digit, just as in a comparison of the texts.
    std::set<Guid> ordered = {Guid::Parse("ffffffff-0000-0000-0000-000000000000"),
                              Guid::Parse("00000000-0000-0000-0000-000000000001"),
                              Guid::Parse("00000001-0000-0000-0000-000000000000")};
    std::vector<std::string> texts;
    for (const auto& g : ordered) texts.push_back(g.ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{"00000000-0000-0000-0000-000000000001",
                                               "00000001-0000-0000-0000-000000000000",
                                               "ffffffff-0000-0000-0000-000000000000"}));
    // Two values parsed separately must hash alike for lookups in a hash set to work.
    EXPECT_EQ(std::hash<Guid>{}(Guid::Parse("00000001-0000-0000-0000-000000000000")),
              std::hash<Guid>{}(Guid::Parse("00000001-0000-0000-0000-000000000000")));
}

}  // namespace
