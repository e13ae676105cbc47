/*
 * Checks text shortening, case conversion, time formats, number parsing and character removal,
 * mostly with tables of inputs and expected texts. The parameterised tests pass one table row to
 * one helper, or to five formats in the case of time spans. The parsing and removal tests call the
 * helpers directly and concentrate on what is refused or left in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/extensions/StringExtension.h"
#include "framework/core/extensions/TimeSpanExtension.h"
#include "runtime/TimeSpan.h"

namespace {

using namespace Modules::General;
using System::TimeSpan;

struct TextCase {
    std::string input;
    std::string expected;
};

class ShortNumberFormTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShortNumberFormTest, ShortensDigitRuns) { EXPECT_EQ(StringExtension::GetShortNumberForm(GetParam().input), GetParam().expected); }

// Tenths are cut, not rounded, and a zero tenth disappears: 1950 gives 1.9k and 1050 gives 1k.
// From three whole digits on there is no fraction, and M is the largest unit, so 1234567890
// becomes 1234M. Digit runs are handled one by one, which is why the groups in 1,234,567 are too
// short to change.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ShortNumberFormTest,
    ::testing::Values(TextCase{"999", "999"}, TextCase{"1234", "1.2k"}, TextCase{"1000", "1k"}, TextCase{"1050", "1k"},
                      TextCase{"1950", "1.9k"}, TextCase{"12345", "12.3k"}, TextCase{"12045", "12k"},
                      TextCase{"123456", "123k"}, TextCase{"1234567", "1.2M"}, TextCase{"1034567", "1M"},
                      TextCase{"12345678", "12.3M"}, TextCase{"1234567890", "1234M"},
                      TextCase{"x1500y25000", "x1.5ky25k"}, TextCase{"-4500 coins", "-4.5k coins"},
                      TextCase{"1,234,567", "1,234,567"}, TextCase{"", ""}, TextCase{"abc", "abc"}));

class SnakeCaseTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(SnakeCaseTest, LowersAndSeparates) { EXPECT_EQ(StringExtension::PascalToSnakeCase(GetParam().input), GetParam().expected); }

// Each capital after the first character gets its own separator, so ABCWord splits into single
// letters, while a digit gets none. The last two rows need whole characters to be lowered, not
// single bytes.
INSTANTIATE_TEST_SUITE_P(Texts, SnakeCaseTest,
                         ::testing::Values(TextCase{"PascalCase", "pascal_case"}, TextCase{"ABCWord", "a_b_c_word"},
                                           TextCase{"already_lower", "already_lower"}, TextCase{"X", "x"},
                                           TextCase{"camelCase", "camel_case"}, TextCase{"", ""},
                                           TextCase{"Level2Start", "level2_start"},
                                           TextCase{"\xC3\x89tat", "\xC3\xA9tat"},  // Etat with an accented capital
                                           TextCase{"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\xB8\xD1\x80"}));

struct SpanCase {
    TimeSpan span;
    std::string hhmmss, hhmm, mmss, timer, shortTime;
};

class TimeSpanFormatTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TimeSpanFormatTest, AllFormats) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(c.span), c.hhmmss);
    EXPECT_EQ(TimeSpanExtension::ToHHMM(c.span), c.hhmm);
    EXPECT_EQ(TimeSpanExtension::ToMMSS(c.span), c.mmss);
    EXPECT_EQ(TimeSpanExtension::ToTimerString(c.span), c.timer);
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(c.span), c.shortTime);
}

// One hour, two minutes and three seconds is 62:03 as a timer, because hours are folded into
// minutes, but 02:03 in the minute form, which drops them. Hours are not folded into days, so 25
// stays 25. A negative span shows as zero in the first four formats.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeSpanFormatTest,
    ::testing::Values(SpanCase{TimeSpan::Zero(), "00:00:00", "00:00", "00:00", "00:00", "0:00:00"},
                      SpanCase{TimeSpan::FromSeconds(59), "00:00:59", "00:00", "00:59", "00:59", "0:00:59"},
                      SpanCase{TimeSpan(1, 2, 3), "01:02:03", "01:02", "02:03", "62:03", "1:02:03"},
                      SpanCase{TimeSpan::FromHours(25), "25:00:00", "25:00", "00:00", "1500:00", "25:00:00"},
                      SpanCase{TimeSpan::FromSeconds(-90), "00:00:00", "00:00", "00:00", "00:00", "0:-01:-30"}));

TEST(StringExtensionTest, ParsingAcceptsInvariantAndOtherCultures) {
    EXPECT_EQ(StringExtension::ParseInt("42", 7), 42);
    EXPECT_EQ(StringExtension::ParseInt("-5", 7), -5);
    EXPECT_EQ(StringExtension::ParseInt("", 7), 7);
    // Trailing characters reject the whole text instead of yielding the leading 4, and a number
    // too large for an int also gives the fallback.
    EXPECT_EQ(StringExtension::ParseInt("4x", 7), 7);
    EXPECT_EQ(StringExtension::ParseInt("99999999999", 7), 7);
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("1.5", 0), 1.5f);
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("1,5", 0), 1.5f);  // written where the comma is the decimal separator
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("abc", 2.5f), 2.5f);
    EXPECT_EQ(StringExtension::ParseUShort("65535", 1), 65535);
    // One above the limit would wrap to 0 and -1 would wrap to 65535; both must give the fallback
    // of 1.
    EXPECT_EQ(StringExtension::ParseUShort("65536", 1), 1);
    EXPECT_EQ(StringExtension::ParseUShort("-1", 1), 1);
}

TEST(StringExtensionTest, RemovalsAndReplacements) {
    // Just the line feed goes; the carriage return stays. The next helper likewise removes spaces
    // but keeps the tab.
    EXPECT_EQ(StringExtension::RemoveCharsNewline("a\r\nb\n"), "a\rb");
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace("a b\tc "), "ab\tc");
    // The tab counts as a control character here, while the line feed, the byte 7F and the
    // accented letter are kept.
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\x01\tb\nc\x7f\xC3\xA9"), "ab\nc\x7f\xC3\xA9");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a-b-c", "-", "+"), "a-b+c");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "x", "+"), "abc");
    // The cast to unsigned char is needed because isdigit is undefined for negative values, which
    // a plain char can hold.
    EXPECT_EQ(StringExtension::IndexOf("ab1c2", [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }), 2);
    EXPECT_EQ(StringExtension::LastIndexOf("ab1c2", [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }), 4);
    EXPECT_EQ(StringExtension::LastIndexOf("abc", [](char c) { return c == 'z'; }), -1);
}

}  // namespace
