#pragma once
// TDiamond: the Diamond2 block cipher (16-byte blocks, key-dependent
// substitution boxes) with its chained string mode and its own radix-64 text
// form. Stored field values depend on every detail, so nothing here may change.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/locked_memory.h"

namespace tolvane {

// The key text and the boxes are key material: they live in locked memory.
class TDiamond : public InLockedMemory {
public:
    static constexpr std::size_t kBlockSize = 16;
    static constexpr int kDefaultRounds = 10;  // the data file always uses 10

    explicit TDiamond(int rounds = kDefaultRounds);  // rounds must be at least 1
    ~TDiamond();                                     // wipes boxes and key text
    TDiamond(const TDiamond&) = delete;
    TDiamond& operator=(const TDiamond&) = delete;

    int Rounds() const { return rounds_; }

    // Stores the key and rebuilds every box at once. Any length is accepted;
    // an empty key schedules with a fixed one-byte key.
    void SetKey(std::string_view key);
    std::string_view Key() const { return key_; }

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // Padded (1..16 bytes), prefixed with a header block and chained: a value of
    // n bytes gives 16 * (n / 16 + 2) bytes.
    std::string EncryptString(std::string_view plain) const;
    // Empty for input shorter than 32 bytes, not a whole number of blocks, or
    // whose last plain byte is no padding count 1..16. Never throws.
    std::string DecryptString(std::string_view cipher) const;

    // The engine's text form: four characters per three bytes, always ending
    // in exactly one ".". FromText reads up to the first "." and maps unknown
    // characters to 128 rather than rejecting them.
    static std::string ToText(std::string_view bytes);
    static std::string FromText(std::string_view text);

private:
    class BoxGenerator;
    // Runs two independent blocks through their rounds side by side, each
    // forward (encrypt) or backward (decrypt), so the processor can overlap
    // the two chains of dependent look-ups.
    template <bool kInverseA, bool kInverseB>
    void RunTwoBlocks(const std::uint8_t* inA, std::uint8_t* outA, const std::uint8_t* inB,
                      std::uint8_t* outB) const;
    const std::uint8_t* RoundBoxes(bool inverse, int step) const {
        return inverse ? InverseBox(rounds_ - 1 - step, 0) : Box(step, 0);
    }
    std::uint8_t* Box(int round, int position) { return &boxes_[Index(round, position)]; }
    const std::uint8_t* Box(int round, int position) const {
        return &boxes_[Index(round, position)];
    }
    const std::uint8_t* InverseBox(int round, int position) const {
        return &inverse_[Index(round, position)];
    }
    static std::size_t Index(int round, int position) {
        return (std::size_t(round) * kBlockSize + std::size_t(position)) * 256;
    }

    using LockedBytes = std::vector<std::uint8_t, LockedAllocator<std::uint8_t>>;

    int rounds_;
    LockedString key_;
    LockedBytes boxes_;    // S[r][j][v]
    LockedBytes inverse_;  // Si[r][j][v]
};

}  // namespace tolvane
