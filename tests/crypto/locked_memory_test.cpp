// Key material in locked memory: blocks are locked as the kernel sees it, the
// cipher engines keep their key schedules there, and a refused lock still
// gives working memory.

#include "crypto/locked_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "crypto/field_cipher.h"

#include <unistd.h>
#ifdef __linux__
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#endif

namespace tolvane {
namespace {

// AddressSanitizer intercepts mlock and locks nothing (reporting success), so
// what the kernel counts cannot be checked under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMlockIntercepted = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMlockIntercepted = true;
#else
constexpr bool kMlockIntercepted = false;
#endif
#else
constexpr bool kMlockIntercepted = false;
#endif

std::size_t TotalBlockBytes() {
    const LockedMemoryUse use = CurrentLockedMemoryUse();
    return use.lockedBytes + use.unlockedBytes;
}

TEST(LockedMemory, BlocksAreUsableAlignedAndCountedUntilReleased) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t before = TotalBlockBytes();
    auto* small = static_cast<unsigned char*>(LockedAllocate(1));
    auto* large = static_cast<unsigned char*>(LockedAllocate(3 * page));
    for (auto* block : {small, large}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    }
    small[0] = 0xAB;
    for (std::size_t i = 0; i < 3 * page; ++i) large[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(small[0], 0xAB);
    EXPECT_EQ(large[3 * page - 1], static_cast<unsigned char>(3 * page - 1));
    // Whole pages of their own: one for the byte, four for three pages and
    // the block's bookkeeping.
    EXPECT_EQ(TotalBlockBytes() - before, 5 * page);
    LockedRelease(small);
    LockedRelease(large);
    LockedRelease(nullptr);
    EXPECT_EQ(TotalBlockBytes(), before);
}

#ifdef __linux__
// The kernel's own count of this process's locked memory, in kB.
long KernelLockedKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmLck:") {
            long kilobytes = -1;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return -1;
}

TEST(LockedMemory, LockedBlocksAreLockedAsTheKernelCountsThem) {
    if (kMlockIntercepted) GTEST_SKIP() << "mlock is a no-op under AddressSanitizer";
    const long kernelBefore = KernelLockedKilobytes();
    const std::size_t ownBefore = CurrentLockedMemoryUse().lockedBytes;
    void* block = LockedAllocate(8 * std::size_t(sysconf(_SC_PAGESIZE)));
    const std::size_t ownLocked = CurrentLockedMemoryUse().lockedBytes - ownBefore;
    EXPECT_EQ(KernelLockedKilobytes() - kernelBefore, long(ownLocked / 1024));
    LockedRelease(block);
    EXPECT_EQ(KernelLockedKilobytes(), kernelBefore);
}

// Removes CAP_IPC_LOCK from this process, so that the memory-lock limit
// applies even to root.
void DropLockPrivilege() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return;
    data[CAP_TO_INDEX(CAP_IPC_LOCK)].effective &= ~CAP_TO_MASK(CAP_IPC_LOCK);
    syscall(SYS_capset, &header, data);
}

// With the lock refused, blocks are still handed out and the ciphers work.
void WorkWithLockingRefused() {
    DropLockPrivilege();
    rlimit none{0, 0};
    getrlimit(RLIMIT_MEMLOCK, &none);
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_MEMLOCK, &none) != 0) std::exit(2);

    auto* block = static_cast<char*>(LockedAllocate(100));
    block[99] = 'k';
    const LockedMemoryUse use = CurrentLockedMemoryUse();
    if (block[99] != 'k' || use.lockedBytes != 0 || use.unlockedBytes == 0) std::exit(3);
    LockedRelease(block);

    for (std::string_view name : {kDiamond2, kBlowfish}) {
        FieldCipher cipher;
        cipher.SetSessionCipherName(name);
        cipher.SetSessionKey(name, "master password");
        if (cipher.DecryptField(cipher.EncryptField("secret")) != "secret") std::exit(4);
    }
    std::exit(0);
}

TEST(LockedMemoryDeathTest, RefusedLockFallsBackToOrdinaryMemory) {
    if (kMlockIntercepted) GTEST_SKIP() << "mlock is a no-op under AddressSanitizer";
    EXPECT_EXIT(WorkWithLockingRefused(), testing::ExitedWithCode(0), "");
}
#endif

// Both ciphers keep their whole key schedule in locked blocks, and clearing a
// key gives every block back.
struct EngineSize {
    std::string_view cipher;
    std::size_t scheduleBytes;
};

class KeyedEngineMemory : public testing::TestWithParam<EngineSize> {};

TEST_P(KeyedEngineMemory, KeyScheduleLivesInLockedBlocks) {
    const EngineSize engine = GetParam();
    FieldCipher cipher;
    cipher.SetSessionCipherName(engine.cipher);
    const std::size_t before = TotalBlockBytes();
    cipher.SetSessionKey(engine.cipher, std::string(40, 'k'));  // longer than any inline text
    EXPECT_GE(TotalBlockBytes() - before, engine.scheduleBytes);
    cipher.ClearSessionKey();
    EXPECT_EQ(TotalBlockBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ciphers, KeyedEngineMemory,
    testing::Values(EngineSize{kDiamond2, 2 * 10 * 16 * 256 + 40},  // boxes, inverse boxes, key
                    EngineSize{kBlowfish, (18 + 4 * 256) * 4}),     // P-array and S-boxes
    [](const testing::TestParamInfo<EngineSize>& info) { return std::string(info.param.cipher); });

}  // namespace
}  // namespace tolvane
