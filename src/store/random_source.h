#pragma once
// The process's one pseudo-random generator, shared by record identifiers and
// generated passwords. It is a 32-bit linear congruential generator whose exact
// sequence is part of the program's behaviour: seed = seed * 134775813 + 1
// (mod 2^32), and Random(k) is the upper 32 bits of the 64-bit product seed * k.

#include <cstdint>

namespace tolvane {

struct DateTimeParts;

class RandomSource {
public:
    void Seed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t CurrentSeed() const { return seed_; }

    // Seeds from the UTC time of day:
    // ((hour * 60 + minute) * 60 + second) * 1000 + milliseconds.
    void SeedFromTimeOfDay(const DateTimeParts& utc);

    // A number from 0 to k - 1 (0 when k is 0); advances the sequence.
    std::uint32_t Random(std::uint32_t k) {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * k) >> 32);
    }

private:
    std::uint32_t seed_ = 0;
};

}  // namespace tolvane
