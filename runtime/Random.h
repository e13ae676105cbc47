#pragma once

#include <array>

namespace System {

// The managed runtime's seeded pseudo-random generator (subtractive method): the same seed
// gives the same sequence. Not thread-safe; keep one per thread or lock around it.
class Random {
public:
    Random();  // seeded from System::RandomSeed
    explicit Random(int seed);

    int Next();                            // 0 <= n < int max
    int Next(int maxValue);                // 0 <= n < maxValue (0 when maxValue is 0)
    int Next(int minValue, int maxValue);  // minValue <= n < maxValue (minValue when equal)
    double NextDouble();                   // 0 <= d < 1

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace System
