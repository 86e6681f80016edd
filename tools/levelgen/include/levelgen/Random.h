#pragma once

#include <cstdint>

namespace tools::levelgen {

/// A small seeded generator (SplitMix64) whose sequence is the same on every platform and
/// library, unlike the standard distributions; one per thread.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }
    /// Uniform in [0, count).
    int below(int count) {
        return count <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(count));
    }
    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t state_;
};

} // namespace tools::levelgen
