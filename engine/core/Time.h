#pragma once
// The frame clock, for game code.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();              // seconds since the previous frame
    static double time();                  // summed frame times since start
    static double realtimeSinceStartup();  // wall clock
    static std::uint64_t frameCount();
};

// Uniform random numbers from the engine's generator (seeded per engine).
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Value();  // in [0, 1)
    // Starts the numbers again from `seed`, as a generator std::mt19937 (tests that need a
    // particular draw).
    static void Seed(std::uint32_t seed);
};

}  // namespace engine
