#pragma once
// A small random generator with its own number formulas, so that the same seed makes the
// same level on every compiler and standard library (the standard distributions are not
// specified bit for bit).
#include <cstdint>

namespace levelmaker {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {  // SplitMix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi].
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t state_;
};

// Mixes values into one seed.
inline std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    Random r(a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull));
    return r.Next();
}

}  // namespace levelmaker
