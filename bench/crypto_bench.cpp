// Speed of the crypto layer: the Diamond2 key schedule (once per logon), one
// stored field through each cipher, the master-password digest, and raw
// Blowfish block throughput against OpenSSL's as a yardstick.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "crypto/blowfish.h"
#include "crypto/diamond.h"
#include "crypto/field_cipher.h"

#ifdef TOLVANE_HAVE_OPENSSL
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
#include <openssl/blowfish.h>
#endif

namespace {

const std::string kPassword = "Master Pa55word!";  // 16 bytes
constexpr std::size_t kBlockBufferBytes = 4096;

void BM_DiamondKeySchedule(benchmark::State& state) {
    tolvane::TDiamond engine;
    for (auto _ : state) {
        engine.SetKey(kPassword);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DiamondKeySchedule)->Unit(benchmark::kMicrosecond);

// Encrypt and decrypt of a 32-byte value in the stored text form.
void BM_FieldRoundTrip(benchmark::State& state, std::string_view cipherName) {
    tolvane::FieldCipher cipher;
    cipher.SetSessionCipherName(cipherName);
    cipher.SetSessionKey(cipherName, kPassword);
    const std::string value(32, 'v');
    for (auto _ : state) {
        std::string text = cipher.EncryptField(value);
        benchmark::DoNotOptimize(text);
        std::string plain = cipher.DecryptField(text);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK_CAPTURE(BM_FieldRoundTrip, Diamond2, tolvane::kDiamond2);
BENCHMARK_CAPTURE(BM_FieldRoundTrip, Blowfish, tolvane::kBlowfish);

void BM_MasterPasswordDigest(benchmark::State& state) {
    for (auto _ : state) {
        std::string digest = tolvane::MasterPasswordDigest(kPassword);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_MasterPasswordDigest);

// ECB over a 4 KB buffer, one call per 8-byte block in both contenders.
void BM_BlowfishBlocksTolvane(benchmark::State& state) {
    tolvane::TBlowCore core;
    core.SetKey(kPassword);
    std::vector<std::uint8_t> buffer(kBlockBufferBytes, 0x5A);
    for (auto _ : state) {
        for (std::size_t at = 0; at < buffer.size(); at += 8) {
            core.EncryptBlock(&buffer[at], &buffer[at]);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}
BENCHMARK(BM_BlowfishBlocksTolvane);

#ifdef TOLVANE_HAVE_OPENSSL
void BM_BlowfishBlocksOpenSSL(benchmark::State& state) {
    BF_KEY key;
    BF_set_key(&key, int(kPassword.size()),
               reinterpret_cast<const unsigned char*>(kPassword.data()));
    std::vector<unsigned char> buffer(kBlockBufferBytes, 0x5A);
    for (auto _ : state) {
        for (std::size_t at = 0; at < buffer.size(); at += 8) {
            BF_ecb_encrypt(&buffer[at], &buffer[at], &key, BF_ENCRYPT);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}
BENCHMARK(BM_BlowfishBlocksOpenSSL);
#endif

}  // namespace

#if defined(TOLVANE_HAVE_OPENSSL) && defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
