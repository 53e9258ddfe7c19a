#pragma once
// The published initial state of Blowfish, loaded before every key schedule.

#include <cstddef>
#include <cstdint>

namespace tolvane {

inline constexpr std::size_t kBlowfishPWords = 18;

extern const std::uint32_t kBlowfishInitP[kBlowfishPWords];
extern const std::uint32_t kBlowfishInitS[4][256];

}  // namespace tolvane
