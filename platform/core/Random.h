#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The engine's shared random source. Whole-number draws include the lower bound and exclude
// the upper; real-number draws include both. The generator and the mapping are our own, so a
// seed gives the same run on every machine and library version.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // A whole number from min up to but excluding max; min when the range is empty.
    int Range(int min, int max);
    // A real number between the two bounds, both included; the bounds may come in either order.
    float Range(float min, float max);
    // A real number in [0, 1].
    float Value();

private:
    std::uint64_t Next();
    std::uint64_t state_ = 0;
};

// A generator seeded from the clock, for the one dialog that must not repeat across runs.
// Next(a, b) gives a whole number from a up to but excluding b.
class ClockSeededRandom {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed) : engine_(seed) {}
    int Next(int min, int max);

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
