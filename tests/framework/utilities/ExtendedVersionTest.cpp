/*
 * Fixes the rules of dotted version numbers that remember how their parts were written, along with
 * the build target and the text form of splash descriptions. Versions compare by numeric value
 * first, then by the parts' text, then by length, and equality, operators and hash codes must
 * agree with that order. Most tests walk a table of cases, so a new rule is usually a new row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/utilities/ExtendedVersion.h"
#include "framework/core/utilities/PlatformInfo.h"
#include "framework/core/utilities/PlatformSplash.h"
#include "runtime/Box.h"
#include "runtime/Exceptions.h"

using Modules::Atrium::PlatformSplash;
using Modules::Atrium::PlatformSplashOrientation;
using Modules::Atrium::Utilities::ExtendedVersion;

TEST(ExtendedVersionTest, ComparesByNumberThenTextThenLength) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // sign of a.CompareTo(b)
        bool equal;
    };
    // "1.2" is below "1.10" because 2 < 10, though as text it would be above. "1.01" and "1.1"
    // have equal numbers, so the text decides: "01" sorts before "1". "1.2" equals the start of
    // "1.2.0", so the shorter one is smaller.
    const std::vector<Case> cases{
        {"1.2", "1.10", -1, false},  {"1.01", "1.1", -1, false}, {"1.2", "1.2.0", -1, false},
        {"2.0", "1.99", 1, false},   {"1.0", "1.0", 0, true},    {"1.0", "1.00", -1, false},
        {"1.0.5", "1.0.5", 0, true}, {"10", "9", 1, false},      {"0.007", "0.07", -1, false},
    };
    for (const auto& c : cases) {
        ExtendedVersion a(c.a), b(c.b);
        const int order = a.CompareTo(b);
        // Reduces the result to its sign, since CompareTo promises no particular magnitude: 5
        // gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(-((b.CompareTo(a) > 0) - (b.CompareTo(a) < 0)), c.order) << "antisymmetric " << c.a;
        EXPECT_EQ(a == b, c.equal) << c.a << " == " << c.b;
        EXPECT_EQ(a != b, !c.equal);
        EXPECT_EQ(a < b, c.order < 0);
        EXPECT_EQ(a <= b, c.order <= 0);
        EXPECT_EQ(a > b, c.order > 0);
        EXPECT_EQ(a >= b, c.order >= 0);
        // Equal versions must share a hash code. Unequal ones may collide, so nothing is checked
        // for them.
        if (c.equal) {
            EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
        }
    }
}

TEST(ExtendedVersionTest, ComparesWithAnyObject) {
    const ExtendedVersion version("1.2");
    struct Case {
        const char* name;
        std::shared_ptr<System::Object> other;
        int order;  // sign of CompareTo
        bool equal;
    };
    // Null sorts below every version. "1.02" has the same numbers as "1.2", yet "2" sorts after
    // "02", so the two are neither equal nor tied.
    const std::vector<Case> cases{
        {"null", nullptr, 1, false},
        {"smaller", System::Box(ExtendedVersion("1.1")), 1, false},
        {"same", System::Box(ExtendedVersion("1.2")), 0, true},
        {"same numbers, other text", System::Box(ExtendedVersion("1.02")), 1, false},
        {"larger", System::Box(ExtendedVersion("1.10")), -1, false},
    };
    for (const auto& c : cases) {
        const int order = version.CompareTo(c.other);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.name;
        EXPECT_EQ(version.Equals(c.other), c.equal) << c.name;
    }
    // Objects of a foreign type are simply unequal, but they have no order, so CompareTo throws.
    // Even the string "1.2" is not converted.
    for (const auto& other : {System::Box(std::string("1.2")), System::Box(12)}) {
        EXPECT_FALSE(version.Equals(other));
        try {
            version.CompareTo(other);
            ADD_FAILURE() << "no error";
        } catch (const System::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Argument must be ExtendedVersion instance!");
        }
    }
}

TEST(ExtendedVersionTest, KeepsPartTextsAndPrints) {
    EXPECT_EQ(ExtendedVersion("1.0.5").ToString(), "1.0.5");
    // The leading zero survives because the text is kept beside the number.
    EXPECT_EQ(ExtendedVersion("01.2").ToString(), "01.2");
    EXPECT_EQ(ExtendedVersion(std::vector<int>{3, 0, 12}).ToString(), "3.0.12");
    EXPECT_EQ(ExtendedVersion("1.2").Numbers(), (std::vector<int>{1, 2}));
}

TEST(ExtendedVersionTest, CloneEqualsItsSource) {
    ExtendedVersion source("1.01");
    ExtendedVersion clone = source.Clone();
    EXPECT_EQ(clone, source);
    EXPECT_EQ(clone.ToString(), "1.01");
}

TEST(ExtendedVersionTest, RejectsMalformedInputWithFixedTexts) {
    struct Case {
        std::function<void()> make;
        std::string message;
        std::string param;
    };
    // A string part that is not an integer, is empty or exceeds the int range fails to parse;
    // "1..2" therefore names an empty part in its message. "-1" does parse and is refused for its
    // sign. The parameter name tells the two constructors apart: "subversion" for text,
    // "versionNumbers" for a list.
    const std::vector<Case> cases{
        {[] { ExtendedVersion(" "); }, "Empty version string is not allowed!", ""},
        {[] { ExtendedVersion(""); }, "Empty version string is not allowed!", ""},
        {[] { ExtendedVersion("1.a"); }, "Can't parse version a!", ""},
        {[] { ExtendedVersion("1..2"); }, "Can't parse version !", ""},
        {[] { ExtendedVersion("1.99999999999"); }, "Can't parse version 99999999999!", ""},
        {[] { ExtendedVersion("1.-1"); }, "Negative version numbers like -1 are not allowed!", "subversion"},
        {[] { ExtendedVersion(std::vector<int>{}); }, "At least one version number must be specified!", ""},
        {[] { ExtendedVersion(std::vector<int>{1, -3}); }, "Negative version numbers like -3 are not allowed!",
         "versionNumbers"},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const System::ArgumentException& e) {
            // Compares just the beginning, so the message may go on after the fixed text.
            EXPECT_EQ(e.Message().substr(0, c.message.size()), c.message);
            EXPECT_EQ(e.ParamName(), c.param) << c.message;
        }
    }
}

TEST(PlatformInfoTest, BuildTargetsTheMainStore) {
    // Checked at compile time: a build for another target stops here and never reaches the test
    // run.
    static_assert(Modules::Atrium::PlatformInfo::AndroidTarget == Modules::Atrium::AndroidTarget::MainStore);
}

TEST(PlatformSplashTest, PrintsDescriptionSizeAndOrientation) {
    using O = PlatformSplashOrientation;
    struct Case {
        PlatformSplash splash;
        std::string text;
    };
    // Parentheses hold the size, the orientation or both. Universal is left out, and so is a size
    // with a zero side; with neither left the parentheses go too. The space after a description
    // stays even then, while a blank description counts as none.
    const std::vector<Case> cases{
        {PlatformSplash("p", "Phone", 1080, 1920, 0, O::Portrait), "Phone (1080x1920, Portrait)"},
        {PlatformSplash("p", "", 1080, 1920, 0, O::Universal), "(1080x1920)"},
        {PlatformSplash("p", "", 0, O::Landscape), "(Landscape)"},
        {PlatformSplash("p", "Tablet", 1080, 0, 0, O::Universal), "Tablet "},
        {PlatformSplash("p", "  ", 0, O::Universal), ""},
        {PlatformSplash("p", "", 0, O::Universal), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.splash.ToString(), c.text);
    // Both sides must be set: 1080x0 is not a fixed size, 1x1 is.
    EXPECT_FALSE(PlatformSplash("p", "", 1080, 0, 0, O::Universal).HasFixedSize());
    EXPECT_TRUE(PlatformSplash("p", "", 1, 1, 0, O::Universal).HasFixedSize());
}
