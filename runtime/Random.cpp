/*
 * Draws pseudo-random numbers from a 55-slot table of ints. The constructor fills and stirs the
 * table from the seed; InternalSample then steps two cursors through it, overwriting a slot with
 * the difference of two, and the other draws scale its result. Each draw changes the state, so
 * call order shapes the sequence.
 */
#include "runtime/Random.h"

#include <climits>
#include <cstdlib>

#include "runtime/Exceptions.h"
#include "runtime/RandomSeed.h"

namespace System {

namespace {
constexpr int MBig = INT_MAX;
constexpr int MSeed = 161803398;
}  // namespace

Random::Random() : Random(static_cast<int>(RandomSeed::Next() & 0x7FFFFFFF)) {}

Random::Random(int seed) {
    // abs(INT_MIN) would overflow, so INT_MAX stands in. The sign is lost: 5 and -5 give the same
    // sequence.
    int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = MSeed - subtraction;
    seedArray_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 reaches each slot 1..54 once: 21, 42, 8 and so
        // on.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += MBig;
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Wraps as the managed runtime's unchecked int arithmetic does.
            seedArray_[i] = static_cast<int>(static_cast<unsigned>(seedArray_[i]) -
                                             static_cast<unsigned>(seedArray_[1 + (i + 30) % 55]));
            if (seedArray_[i] < 0) seedArray_[i] += MBig;
        }
    }
}

int Random::InternalSample() {
    int next = inext_ + 1 >= 56 ? 1 : inext_ + 1;
    int nextp = inextp_ + 1 >= 56 ? 1 : inextp_ + 1;
    int value = seedArray_[next] - seedArray_[nextp];
    // Keeps the result below MBig, so Sample stays under 1.
    if (value == MBig) --value;
    if (value < 0) value += MBig;
    seedArray_[next] = value;
    inext_ = next;
    inextp_ = nextp;
    return value;
}

double Random::Sample() {
    return InternalSample() * (1.0 / MBig);
}

double Random::SampleForLargeRange() {
    int result = InternalSample();
    // A second draw picks the sign; the shift and division below map -(MBig-1)..MBig-1 to 0 up to
    // just under 1.
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += INT_MAX - 1;
    d /= 2.0 * static_cast<unsigned>(INT_MAX) - 1;
    return d;
}

int Random::Next() {
    return InternalSample();
}

int Random::Next(int maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<int>(Sample() * maxValue);
}

int Random::Next(int minValue, int maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    // Widened because the span can exceed int: INT_MIN to INT_MAX is 4294967295.
    long long range = static_cast<long long>(maxValue) - minValue;
    if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int>(static_cast<long long>(SampleForLargeRange() * static_cast<double>(range)) +
                            minValue);
}

double Random::NextDouble() {
    return Sample();
}

}  // namespace System
