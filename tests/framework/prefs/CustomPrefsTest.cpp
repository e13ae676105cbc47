/*
 * Checks how typed values written through CustomPrefs come back from an in-memory store: numbers,
 * text, dates, enumerations and records kept as JSON. The fixture installs a fresh store and a
 * hand-set clock before a test and takes them out after it, so tests share no stored values. Tests
 * of foreign or broken text put it straight into Engine::Prefs and then read it with CustomPrefs.
 * A log capture tells a quiet fallback to the default from a reported failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "framework/core/prefs/StorageUtility.h"
#include "runtime/Clock.h"
#include "runtime/ManualClock.h"
#include "runtime/Number.h"

namespace {

using Modules::General::HelperClasses::CustomPrefs;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

struct Progress {
    int level = 0;
    std::vector<std::string> items;
};

}  // namespace

// The field order here is the order in the written JSON, which ObjectsAsJsonAndNullAsEmptyText
// compares as text. C++ wants the specialization in a namespace that encloses the template, so the
// unnamed namespace is closed before it and opened again after it.
template <>
struct Jotter::Record<Progress> {
    static constexpr auto fields = std::make_tuple(Jotter::MakeField("level", &Progress::level), Jotter::MakeField("items", &Progress::items));
};

namespace {

class CustomPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::Prefs::Install(store);
        clock = std::make_shared<System::ManualClock>(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
        System::Clock::Install(clock);
    }
    void TearDown() override {
        System::Clock::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Debug::SetEchoToStderr(true);
    }
    std::shared_ptr<Engine::MemoryPrefsStore> store;
    std::shared_ptr<System::ManualClock> clock;
    Engine::LogCapture log;
};

TEST_F(CustomPrefsTest, BooleansAreOneOrZero) {
    CustomPrefs::SetBool("b", true);
    EXPECT_EQ(CustomPrefs::GetInt("b"), 1);
    EXPECT_TRUE(CustomPrefs::GetBool("b"));
    // A stored 2 reads as false. The default of true does not step in, because it counts for a
    // missing key and not for an odd value.
    CustomPrefs::SetInt("b", 2);
    EXPECT_FALSE(CustomPrefs::GetBool("b"));
    EXPECT_FALSE(CustomPrefs::GetBool("b", true));
    EXPECT_TRUE(CustomPrefs::GetBool("missing", true));
    EXPECT_FALSE(CustomPrefs::GetBool("missing"));
}

TEST_F(CustomPrefsTest, RoundTripPerKind) {
    CustomPrefs::SetInt("i", -7);
    CustomPrefs::SetFloat("f", 2.5f);
    CustomPrefs::SetDouble("d", 0.1);
    CustomPrefs::SetString("s", "caf\xC3\xA9");
    EXPECT_EQ(CustomPrefs::GetInt("i"), -7);
    EXPECT_EQ(CustomPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(CustomPrefs::GetString("d"), "0.10000000000000001");  // seventeen significant digits
    EXPECT_EQ(CustomPrefs::GetDouble("d"), 0.1);
    EXPECT_EQ(CustomPrefs::GetString("s"), "caf\xC3\xA9");

    // Exact equality, not a tolerance: seventeen digits are enough to bring back the same double.
    // 12345678901234567 lies above 2^53, so the double already holds 12345678901234568, and that
    // value has to return.
    for (double v : {1.0 / 3.0, -1e-300, 12345678901234567.0, 0.0}) {
        CustomPrefs::SetDouble("d", v);
        EXPECT_EQ(CustomPrefs::GetDouble("d"), v);
    }

    EXPECT_EQ(CustomPrefs::GetInt("none"), 0);
    EXPECT_EQ(CustomPrefs::GetInt("none", 4), 4);
    EXPECT_EQ(CustomPrefs::GetDouble("none", 1.5), 1.5);
    EXPECT_EQ(CustomPrefs::GetString("none"), "");
    EXPECT_EQ(CustomPrefs::GetString("none", "x"), "x");
    EXPECT_EQ(CustomPrefs::GetDateTime("none"), DateTime::MinValue());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(CustomPrefsTest, DatesKeepTicksAndKind) {
    for (DateTime date : {DateTime(2026, 6, 1, 8, 30, 15, 123, DateTimeKind::Utc).AddTicks(9),
                          DateTime(2025, 12, 31, 23, 59, 59, DateTimeKind::Unspecified), DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Local),
                          DateTime::MinValue()}) {
        CustomPrefs::SetDateTime("t", date);
        DateTime back = CustomPrefs::GetDateTime("t");
        EXPECT_EQ(back.Ticks(), date.Ticks()) << date.ToString("o");
        EXPECT_EQ(back.Kind(), date.Kind());
    }
}

TEST_F(CustomPrefsTest, LocalDateKeepsItsInstantAcrossAZoneChange) {
    // 15:00 at +3 is 12:00 UTC. After the move to -5 the same instant reads as 07:00 local, while
    // ToUniversalTime still gives 12:00. Storing the bare local time would give 20:00 UTC.
    DateTime local(2026, 6, 1, 15, 0, 0, DateTimeKind::Local);
    CustomPrefs::SetDateTime("t", local);
    clock->SetLocalOffset(TimeSpan::FromHours(-5));
    DateTime back = CustomPrefs::GetDateTime("t");
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.ToUniversalTime(), DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc));
}

TEST_F(CustomPrefsTest, SavesOnlyWhenAskedAndOnEveryDeletion) {
    store->ResetCounts();
    CustomPrefs::SetInt("a", 1, false);
    CustomPrefs::SetBool("b", true, false);
    CustomPrefs::SetDouble("c", 1.0, false);
    CustomPrefs::SetObjectValue("o", Progress{}, false);
    EXPECT_EQ(store->SaveCount(), 0);
    CustomPrefs::SetString("s", "x", true);
    CustomPrefs::SetDateTime("t", DateTime(2026, 1, 1), true);
    CustomPrefs::SetFloat("f", 1, true);
    EXPECT_EQ(store->SaveCount(), 3);
    // Deletions save at once, even when the key was not there: the count goes from 3 to 4, then to
    // 5 with DeleteAll.
    CustomPrefs::DeleteKey("never-stored");
    EXPECT_EQ(store->SaveCount(), 4);
    CustomPrefs::DeleteAll();
    EXPECT_EQ(store->SaveCount(), 5);
    EXPECT_FALSE(CustomPrefs::HasKey("a"));
}

TEST_F(CustomPrefsTest, ObjectsAsJsonAndNullAsEmptyText) {
    Progress p{12, {"cake", "cream"}};
    CustomPrefs::SetObjectValue("p", p);
    EXPECT_EQ(CustomPrefs::GetString("p"), R"({"level":12,"items":["cake","cream"]})");
    Progress back = CustomPrefs::GetObjectValue("p", Progress{});
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.items, p.items);

    // A null pointer is stored as empty text under a key that exists. Reading it hands back the
    // fallback pointer itself, not a new Progress, hence the comparison of pointers.
    CustomPrefs::SetObjectValue("n", std::shared_ptr<Progress>());
    EXPECT_TRUE(CustomPrefs::HasKey("n"));
    EXPECT_EQ(CustomPrefs::GetString("n"), "");
    auto fallback = std::make_shared<Progress>();
    EXPECT_EQ(CustomPrefs::GetObjectValue("n", fallback), fallback);

    nlohmann::ordered_json map = {{"b", 1}, {"a", "x"}};
    CustomPrefs::SetObjectValue("m", map);
    EXPECT_EQ(CustomPrefs::GetObjectValue("m", nlohmann::ordered_json()), map);
}

// Text as an earlier build wrote it under another culture still reads.
struct CultureCase {
    std::string stored;
    double expected;
};

class CustomPrefsCultureTest : public CustomPrefsTest, public ::testing::WithParamInterface<CultureCase> {};

// The text goes in through Engine::Prefs, since SetDouble writes its own format. The default of -1
// matches none of the expected values, so a failed parse cannot pass unseen.
TEST_P(CustomPrefsCultureTest, DoubleText) {
    Engine::Prefs::SetString("d", GetParam().stored);
    EXPECT_DOUBLE_EQ(CustomPrefs::GetDouble("d", -1), GetParam().expected) << GetParam().stored;
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

// The literal with U+2212 is split in two because a hex escape takes in all hex digits that
// follow: \x92 joined with 3 would become one escape.
INSTANTIATE_TEST_SUITE_P(Texts, CustomPrefsCultureTest,
                         ::testing::Values(CultureCase{"0.10000000000000001", 0.1}, CultureCase{"0,10000000000000001", 0.1},
                                           CultureCase{"1,5", 1.5}, CultureCase{"-2,25", -2.25},
                                           CultureCase{"\xE2\x88\x92" "3,5", -3.5},  // minus sign U+2212
                                           CultureCase{"1E+20", 1e20}));

TEST_F(CustomPrefsTest, DateTextWithAnotherCulturesMinusSign) {
    DateTime local(2026, 3, 4, 5, 6, 7, DateTimeKind::Local);
    // ToBinary of a local date is negative, so its text starts with a minus; the assert confirms
    // this before that character is swapped for U+2212.
    const std::string invariant = System::Number::ToString(static_cast<long long>(local.ToBinary()));
    ASSERT_EQ(invariant.front(), '-');
    Engine::Prefs::SetString("t", "\xE2\x88\x92" + invariant.substr(1));
    EXPECT_EQ(CustomPrefs::GetDateTime("t"), local);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

struct CorruptCase {
    std::string key;
    std::string stored;
};

class CustomPrefsCorruptTest : public CustomPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

// The key picks the getter: date, double, or a record for the rest. The fallback's level of 3
// differs from the 0 of a fresh Progress, so a half-read record would show.
TEST_P(CustomPrefsCorruptTest, DefaultLoggedAndKeptAside) {
    const CorruptCase& c = GetParam();
    Engine::Prefs::SetString(c.key, c.stored);
    if (c.key == "date") {
        EXPECT_EQ(CustomPrefs::GetDateTime(c.key, DateTime(2000, 1, 1)), DateTime(2000, 1, 1));
    } else if (c.key == "double") {
        EXPECT_EQ(CustomPrefs::GetDouble(c.key, 4.5), 4.5);
    } else {
        Progress fallback{3, {}};
        EXPECT_EQ(CustomPrefs::GetObjectValue(c.key, fallback).level, 3);
    }
    EXPECT_TRUE(log.ContainsError("\"" + c.key + "\" cannot be read"));
    EXPECT_EQ(Engine::Prefs::GetString(c.key + ".corrupt"), c.stored);
    EXPECT_EQ(Engine::Prefs::GetString(c.key), c.stored);  // the original is left for the next writer
}

INSTANTIATE_TEST_SUITE_P(Records, CustomPrefsCorruptTest,
                         ::testing::Values(CorruptCase{"date", "yesterday"}, CorruptCase{"date", "99999999999999999999"},
                                           CorruptCase{"date", "4611686018427387903"},  // Utc flag with ticks beyond the range
                                           CorruptCase{"double", "abc"}, CorruptCase{"object", "{\"level\":"},
                                           CorruptCase{"object", "[1,2]"}, CorruptCase{"object", "\"\\u12"}));

TEST_F(CustomPrefsTest, ObjectReadInPartKeepsWhatWasRead) {
    Engine::Prefs::SetString("p", R"({"level":"nine","items":["a"]})");
    // Unlike broken JSON, a record with one unusable field is not rejected: level gives 0, not the
    // 5 of the default passed in, items is read, and no error is logged.
    Progress p = CustomPrefs::GetObjectValue("p", Progress{5, {}});
    EXPECT_EQ(p.level, 0);  // a fresh record: the unreadable field keeps its constructor default
    EXPECT_EQ(p.items, std::vector<std::string>{"a"});
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(CustomPrefsTest, StorageUtilityGoesThroughThePreferences) {
    using Modules::General::Utilities::StorageUtility::StorageUtility;
    EXPECT_EQ(StorageUtility::Instance().Load("deviceIdKey"), "");
    store->ResetCounts();
    // Save writes the preference without asking the store to save, while Remove saves at once, as
    // the deletions of CustomPrefs do.
    StorageUtility::Instance().Save("deviceIdKey", "abc");
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_EQ(CustomPrefs::GetString("deviceIdKey"), "abc");
    StorageUtility::Instance().Remove("deviceIdKey");
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_FALSE(CustomPrefs::HasKey("deviceIdKey"));
}

TEST_F(CustomPrefsTest, EnumerationsAsNumbers) {
    // Muted is 2 and differs from the default Off, so the read proves the stored number and not
    // the fallback.
    enum class Sound { Off = 0, On = 1, Muted = 2 };
    CustomPrefs::SetEnumValue("e", Sound::Muted);
    EXPECT_EQ(CustomPrefs::GetInt("e"), 2);
    EXPECT_EQ(CustomPrefs::GetEnumValue("e", Sound::Off), Sound::Muted);
    EXPECT_EQ(CustomPrefs::GetEnumValue("none", Sound::On), Sound::On);
}

}  // namespace
