#pragma once
// Memory for key material that must not reach swap or a core dump. Each block
// gets pages of its own, which are locked into RAM (mlock) and left out of
// core dumps where the system allows it. When the system refuses to lock
// (RLIMIT_MEMLOCK reached, or no such service on the platform) the block is
// handed out all the same, only unlocked: ciphers keep working either way.
// Blocks are zeroed before they are given back.

#include <cstddef>
#include <new>
#include <string>

namespace tolvane {

// At least size bytes, aligned for any type; never null (throws
// std::bad_alloc when there is no memory at all).
void* LockedAllocate(std::size_t size);
// Zeroes, unlocks and releases a block from LockedAllocate; null does nothing.
void LockedRelease(void* block) noexcept;

// Bytes of the blocks alive now, by whether their pages are locked. Whole
// pages are counted, since that is what the system locks.
struct LockedMemoryUse {
    std::size_t lockedBytes = 0;
    std::size_t unlockedBytes = 0;
};
LockedMemoryUse CurrentLockedMemoryUse();

// An allocator for standard containers that keep key material.
template <typename T>
struct LockedAllocator {
    using value_type = T;
    LockedAllocator() = default;
    template <typename U>
    LockedAllocator(const LockedAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(LockedAllocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept { LockedRelease(block); }
    template <typename U>
    bool operator==(const LockedAllocator<U>&) const noexcept {
        return true;
    }
};

// A text whose heap buffer is locked memory (short texts live inside the
// object that holds them, so that object should be in locked memory too).
using LockedString = std::basic_string<char, std::char_traits<char>, LockedAllocator<char>>;

// Base for classes whose objects hold key material inline: their heap
// instances come from locked memory.
struct InLockedMemory {
    static void* operator new(std::size_t size) { return LockedAllocate(size); }
    static void operator delete(void* block) noexcept { LockedRelease(block); }
};

}  // namespace tolvane
