#include "engine/prefs/LockedPrefsMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::LockedPrefsMap;
using Engine::PrefsValue;

TEST(LockedPrefsMapTest, SetReplacesTheKindAndDeletesLeaveOtherKeys) {
    LockedPrefsMap map({{"a", 1}, {"b", std::string("x")}});
    map.Set("a", 2.5f);
    EXPECT_EQ(map.Get("a"), PrefsValue(2.5f));
    map.DeleteKey("b");
    map.DeleteKey("never-there");
    EXPECT_FALSE(map.HasKey("b"));
    EXPECT_EQ(map.Snapshot(), (LockedPrefsMap::Values{{"a", 2.5f}}));
    map.DeleteAll();
    EXPECT_FALSE(map.Get("a"));
}

// Replace and Snapshot each take the whole map at once: a snapshot taken while other threads
// replace the map is always one of the maps put in, never a mix of two.
TEST(LockedPrefsMapTest, SnapshotsDuringReplacesAreWholeMaps) {
    LockedPrefsMap map({{"a", 0}, {"b", 0}});
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t) {
        writers.emplace_back([&map, &stop, t] {
            for (int i = 1; !stop; ++i) {
                const int n = i * 3 + t;
                map.Replace({{"a", n}, {"b", n}});
                map.Set("own" + std::to_string(t), n);
            }
        });
    }
    for (int round = 0; round < 2000; ++round) {
        const LockedPrefsMap::Values snapshot = map.Snapshot();
        ASSERT_EQ(snapshot.count("a"), 1u);
        ASSERT_EQ(snapshot.at("a"), snapshot.at("b")) << "a snapshot mixes two replaced maps";
    }
    stop = true;
    for (auto& writer : writers) {
        writer.join();
    }
}

}  // namespace
