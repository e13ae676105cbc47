/*
 * Checks that one seed makes unseeded generators and new Guids repeatable, and that clearing it
 * makes them vary again. Draws produces six strings, a line of random numbers and a Guid in turn,
 * and the tests compare whole runs of it. The seed outlives a test, so the fixture clears it
 * afterwards.
 */
#include "runtime/RandomSeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/Random.h"

namespace {

using System::RandomSeed;

// What a run draws: generators made without a seed, and new Guids, interleaved.
std::vector<std::string> Draws() {
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i) {
        System::Random random;
        out.push_back(std::to_string(random.Next()) + " " + std::to_string(random.Next(1000)));
        out.push_back(System::Guid::NewGuid().ToString());
    }
    return out;
}

class RandomSeedTest : public ::testing::Test {
protected:
    void TearDown() override { RandomSeed::Clear(); }
};

TEST_F(RandomSeedTest, OneSeedRepeatsEveryUnseededGeneratorAndNewGuid) {
    RandomSeed::Set(7);
    std::vector<std::string> first = Draws();
    // Setting the same seed again starts the sequence over; the second run would otherwise not
    // begin where the first did.
    RandomSeed::Set(7);
    EXPECT_EQ(Draws(), first);
    RandomSeed::Set(8);
    std::vector<std::string> other = Draws();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(other[i], first[i]) << i;
    // Guids made from a seed are still well-formed version 4 ones.
    EXPECT_EQ(first[1][14], '4');
    // Odd entries are Guids. In the 8-4-4-4-12 layout, index 19 is the first digit of the fourth
    // group, which holds the variant.
    EXPECT_NE(std::string("89ab").find(first[1][19]), std::string::npos);
}

TEST_F(RandomSeedTest, UnsetTheDrawsComeFromTheDevice) {
    RandomSeed::Set(7);
    std::vector<std::string> seeded = Draws();
    RandomSeed::Clear();
    EXPECT_FALSE(RandomSeed::Current());
    EXPECT_NE(Draws(), seeded);
    EXPECT_NE(Draws(), Draws());
}

}  // namespace
