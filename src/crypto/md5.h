#pragma once
// TMD5: the MD5 message digest of RFC 1321, with the upper-case hexadecimal
// rendering that the data file keeps as the master-password digest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

class TMD5 {
public:
    static constexpr std::size_t kDigestSize = 16;
    using Digest = std::array<std::uint8_t, kDigestSize>;

    TMD5() { Init(); }
    ~TMD5();  // wipes the context: the buffer may hold password bytes
    TMD5(const TMD5&) = delete;
    TMD5& operator=(const TMD5&) = delete;

    void Init();
    void Update(const void* bytes, std::size_t length);
    // Feeds every byte of the text, no terminator.
    void UpdateText(std::string_view text);
    // Pads, stores the digest and clears the running state.
    void Final();
    const Digest& GetDigest() const { return digest_; }
    // The last digest as 32 upper-case hexadecimal digits.
    std::string DigestText() const;
    void Reset() { Init(); }

private:
    void Transform(const std::uint8_t* block);

    std::uint32_t state_[4];
    std::uint32_t count_[2];  // message length in bits: low word, high word
    std::uint8_t buffer_[64];
    Digest digest_{};
};

}  // namespace tolvane
