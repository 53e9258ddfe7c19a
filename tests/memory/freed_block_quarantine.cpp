// Freed blocks are held back from reuse for the whole test program: free()
// parks a block in a ring and gives the oldest one back to the allocator only
// when the ring is full. A copy of a secret left in a released block therefore
// stays where it was until the scan looks, instead of being overwritten by
// chance by the next allocation of that size. Nothing is written into a parked
// block; the ring itself holds only addresses.

#include <malloc.h>
#include <pthread.h>

#include <cstddef>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

constexpr std::size_t kSlots = std::size_t{1} << 20;
constexpr std::size_t kMaxParkedBytes = std::size_t{256} << 20;

void* ring[kSlots];
std::size_t ringSizes[kSlots];
std::size_t nextSlot = 0;
std::size_t parkedBytes = 0;
pthread_mutex_t ringLock = PTHREAD_MUTEX_INITIALIZER;

// Gives the oldest parked block back to the allocator.
void ReleaseOldest() {
    void* oldest = ring[nextSlot];
    if (!oldest) return;
    parkedBytes -= ringSizes[nextSlot];
    ring[nextSlot] = nullptr;
    __libc_free(oldest);
}

void Park(void* block) {
    const std::size_t size = malloc_usable_size(block);
    pthread_mutex_lock(&ringLock);
    ReleaseOldest();
    ring[nextSlot] = block;
    ringSizes[nextSlot] = size;
    parkedBytes += size;
    nextSlot = (nextSlot + 1) % kSlots;
    // Past the byte limit, the blocks parked longest go back first.
    for (std::size_t i = 0; parkedBytes > kMaxParkedBytes && i < kSlots; ++i) {
        ReleaseOldest();
        nextSlot = (nextSlot + 1) % kSlots;
    }
    pthread_mutex_unlock(&ringLock);
}

}  // namespace

extern "C" void free(void* block) {
    if (block) Park(block);
}

// The allocator's own realloc would release a moved block without coming
// through free(), so a moved block is copied here and parked.
extern "C" void* realloc(void* block, std::size_t size) {
    if (!block) return __libc_malloc(size);
    if (size == 0) {
        Park(block);
        return nullptr;
    }
    void* moved = __libc_malloc(size);
    if (!moved) return nullptr;
    const std::size_t old = malloc_usable_size(block);
    std::memcpy(moved, block, old < size ? old : size);
    Park(block);
    return moved;
}
