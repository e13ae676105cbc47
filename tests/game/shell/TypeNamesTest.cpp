/*
 * Pins the numbers and the printed names of two enums. Rows tie an enumerator, its number and its
 * text together, so a value that shifts or a name that is respelled fails here.
 */
#include <gtest/gtest.h>

#include "game/shell/Message.h"
#include "game/shell/StaticType.h"

namespace {

using Tarv::Message;
using Tarv::StaticType;

TEST(TypeNamesTest, NumbersInUseCarryTheirNamesAndUnassignedNumbersReadAsDigits) {
    // The last two rows cast numbers that have no name; 43 and -5 come back as digits, with the
    // sign kept.
    const struct {
        StaticType type;
        int number;
        const char* name;
    } statics[] = {
        {StaticType::UI, 0, "UI"},
        {StaticType::Localization, 10, "Localization"},
        {StaticType::StaticPattern, 23, "StaticPattern"},
        {StaticType::DevelopmentInfo, 41, "DevelopmentInfo"},
        {StaticType::Files, 61, "Files"},
        {StaticType::JsonParcer, 48, "JsonParcer"},
        {StaticType::Analytics, 601, "Analytics"},
        {StaticType::AnalyticsAppEvents, 603, "AnalyticsAppEvents"},
        {StaticType::AnalyticsSocial, 604, "AnalyticsSocial"},
        {StaticType::AnalyticsPlatform, 607, "AnalyticsPlatform"},
        {StaticType::CheatController, 904, "CheatController"},
        {static_cast<StaticType>(43), 43, "43"},
        {static_cast<StaticType>(-5), -5, "-5"},
    };
    for (const auto& s : statics) {
        EXPECT_EQ(static_cast<int>(s.type), s.number) << s.name;
        EXPECT_EQ(Tarv::ToString(s.type), s.name);
    }

    // SlotClick and SetBlood share the number 194. ToString gets only the number and cannot tell
    // them apart, so both read as "SlotClick". None is -1 and does have a name, so a negative
    // number is not unassigned as such.
    const struct {
        Message message;
        int number;
        const char* name;
    } messages[] = {
        {Message::None, -1, "None"},
        {Message::Cheat, 12, "Cheat"},
        {Message::TranslateAll, 37, "TranslateAll"},
        {Message::ProfileLoaded, 163, "ProfileLoaded"},
        {Message::DestroyStatic, 164, "DestroyStatic"},
        {Message::SlotClick, 194, "SlotClick"},
        {Message::SetBlood, 194, "SlotClick"},
        {Message::StaticInicialized, 50002, "StaticInicialized"},
        {static_cast<Message>(58), 58, "58"},
    };
    for (const auto& m : messages) {
        EXPECT_EQ(static_cast<int>(m.message), m.number) << m.name;
        EXPECT_EQ(Tarv::ToString(m.message), m.name);
    }
}

}  // namespace
