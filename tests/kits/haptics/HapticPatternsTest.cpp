/*
 * Plays haptic presets and reads the outbox to see what each one recorded. A known kind leaves a
 * single pulse line with its name, while None and a number outside the named kinds leave nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/common/Outbox.h"
#include "kits/haptics/HapticPatterns.h"
#include "tests/support/EngineFixture.h"

namespace {

using Kits::Haptics::HapticPatterns;
using Kits::Haptics::HapticTypes;

class HapticPatternsTest : public Testing::EngineFixture {};

TEST_F(HapticPatternsTest, EachKindIsOnePulseInTheOutboxAndNoneIsNothing) {
    const struct {
        HapticTypes type;
        const char* kind;  // nullptr: nothing recorded
    } cases[] = {
        {HapticTypes::Selection, "selection"},         {HapticTypes::Success, "success"},
        {HapticTypes::Warning, "warning"},             {HapticTypes::Failure, "failure"},
        {HapticTypes::LightImpact, "light_impact"},    {HapticTypes::MediumImpact, "medium_impact"},
        {HapticTypes::HeavyImpact, "heavy_impact"},    {HapticTypes::None, nullptr},
        {static_cast<HapticTypes>(42), nullptr},
    };
    for (const auto& c : cases) {
        // Adds the number of the kind to failure messages, as all cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this the lines of earlier cases would still be there and the count of one would
        // fail.
        Kits::Outbox::Clear();
        HapticPatterns::PlayPreset(c.type);
        const auto lines = Kits::Outbox::Lines("haptics");
        if (c.kind == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        // Comparing the dumped text also fixes the order of the keys: call first, then kind.
        EXPECT_EQ(lines[0].dump(), std::string(R"({"call":"pulse","kind":")") + c.kind + "\"}");
    }
}

}  // namespace
