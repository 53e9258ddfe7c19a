/*
 * Hands out blocks for key material, each on its own anonymous mapping with a header in front that
 * records the mapped size and whether mlock succeeded. LockedAllocate rounds the request plus the
 * header up to whole pages, maps them, tries to lock them and counts them. LockedRelease reads the
 * header back, takes the pages off the count, zeroes the whole mapping and unmaps it. Two atomic
 * counters keep the live locked and unlocked bytes for CurrentLockedMemoryUse.
 */
#include "crypto/locked_memory.h"

#include <atomic>
#include <cstdint>

#include "crypto/secure_wipe.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define TOLVANE_HAS_MLOCK 1
#endif

namespace tolvane {

namespace {

// Kept in front of every block: how much was mapped and whether it is locked.
struct alignas(alignof(std::max_align_t)) BlockHeader {
    std::size_t mappedBytes;
    bool locked;
};

std::atomic<std::size_t> lockedBytes{0};
std::atomic<std::size_t> unlockedBytes{0};

std::size_t PageSize() {
#ifdef TOLVANE_HAS_MLOCK
    static const std::size_t size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
#else
    return 4096;
#endif
}

BlockHeader* HeaderOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

// Pages of their own: locking them pins nothing else, and unlocking them
// cannot unpin another block that shares a page.
void* MapPages(std::size_t bytes, bool& locked) {
#ifdef TOLVANE_HAS_MLOCK
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    locked = mlock(pages, bytes) == 0;
#ifdef MADV_DONTDUMP
    madvise(pages, bytes, MADV_DONTDUMP);
#endif
    return pages;
#else
    locked = false;
    return ::operator new(bytes);
#endif
}

void UnmapPages(void* pages, std::size_t bytes, bool locked) {
#ifdef TOLVANE_HAS_MLOCK
    if (locked) munlock(pages, bytes);
    munmap(pages, bytes);
#else
    (void)bytes;
    (void)locked;
    ::operator delete(pages);
#endif
}

}  // namespace

void* LockedAllocate(std::size_t size) {
    const std::size_t page = PageSize();
    // This keeps the rounding below from wrapping: the header, the size and up to one page of
    // slack must all fit in size_t.
    if (size > std::size_t(-1) - sizeof(BlockHeader) - page) throw std::bad_alloc();
    // The header plus the request is rounded up to whole pages; e.g. with a 16-byte header and
    // 4096-byte pages, a request of 5000 bytes maps 8192.
    const std::size_t bytes = (sizeof(BlockHeader) + size + page - 1) / page * page;
    bool locked = false;
    auto* header = static_cast<BlockHeader*>(MapPages(bytes, locked));
    header->mappedBytes = bytes;
    header->locked = locked;
    (locked ? lockedBytes : unlockedBytes) += bytes;
    // The caller's block starts right after the header, and alignas on the header keeps that start
    // aligned for any type.
    return header + 1;
}

void LockedRelease(void* block) noexcept {
    if (!block) return;
    BlockHeader* header = HeaderOf(block);
    // The size and the lock state are copied out first because the zeroing below also wipes the
    // header.
    const std::size_t bytes = header->mappedBytes;
    const bool locked = header->locked;
    (locked ? lockedBytes : unlockedBytes) -= bytes;
    SecureZero(header, bytes);
    UnmapPages(header, bytes, locked);
}

LockedMemoryUse CurrentLockedMemoryUse() {
    return {lockedBytes.load(), unlockedBytes.load()};
}

}  // namespace tolvane
