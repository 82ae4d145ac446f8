#include "platform/core/Random.h"

#include <chrono>

namespace platform {

void Random::Seed(std::uint64_t seed) {
    state_ = seed;
}

// splitmix64: small, fast and well distributed; good enough for a game and fully portable.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 64 random bits onto the span without modulo bias worth noticing.
    __extension__ using Wide = unsigned __int128;
    const auto high = static_cast<std::uint64_t>((static_cast<Wide>(Next()) * span) >> 64);
    return static_cast<int>(min + static_cast<std::int64_t>(high));
}

float Random::Value() {
    // 24 bits map exactly onto floats in [0, 1], both ends reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

int ClockSeededRandom::Next(int min, int max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

}  // namespace platform
