// A small pseudo-random generator (SplitMix64) for the benchmark workloads. Written out here
// rather than taken from <random> because the standard's distributions differ between library
// versions: the same seed must give the same bytes on every machine.
#pragma once

#include <cstdint>

namespace zelva::bench {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, bound); the tiny bias of the modulo does not matter here.
    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(next() % bound); }

    // A whole number in [low, high].
    std::int32_t between(std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(below(static_cast<std::uint32_t>(high - low + 1)));
    }

private:
    std::uint64_t state_;
};

}  // namespace zelva::bench
