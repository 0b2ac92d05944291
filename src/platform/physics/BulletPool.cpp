#include "platform/physics/BulletPool.h"

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace hp {
namespace {

// Blocks of 32 B .. 16 KiB in powers of two, carved from 256 KiB slabs aligned to their size,
// so a block's slab is its address rounded down and a foreign block (made before the pool was
// installed, or too big for it) is told apart by a search of the sorted slab list.
constexpr std::size_t kSlab = 256 * 1024;
constexpr std::size_t kHeader = 16; // the block's size class, keeping Bullet's 16-byte alignment
constexpr int kClasses = 10;        // 32 << 9 = 16 KiB
constexpr std::size_t classSize(int c) { return std::size_t{32} << c; }

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    BulletPool::Upstream upstream = nullptr;
    std::size_t upstreamCalls = 0;
    std::array<FreeBlock*, kClasses> free{};
    std::vector<std::uintptr_t> slabs; // sorted bases
    char* cursor = nullptr;
    char* end = nullptr;

    void* fromUpstream(std::size_t n) {
        ++upstreamCalls;
        return upstream ? upstream(n) : std::malloc(n);
    }

    bool owns(const void* p) const {
        const auto base = reinterpret_cast<std::uintptr_t>(p) & ~(kSlab - 1);
        return std::binary_search(slabs.begin(), slabs.end(), base);
    }

    char* carve(std::size_t n) {
        if (static_cast<std::size_t>(end - cursor) < n) {
            // Over-allocate to align the slab by hand: the upstream need only be malloc.
            auto* raw = static_cast<char*>(fromUpstream(2 * kSlab));
            if (!raw) return nullptr;
            const auto base = (reinterpret_cast<std::uintptr_t>(raw) + kSlab - 1) & ~(kSlab - 1);
            slabs.insert(std::upper_bound(slabs.begin(), slabs.end(), base), base);
            cursor = reinterpret_cast<char*>(base);
            end = cursor + kSlab;
        }
        char* p = cursor;
        cursor += n;
        return p;
    }

    void* alloc(std::size_t n) {
        int c = 0;
        while (c < kClasses && classSize(c) < n + kHeader)
            ++c;
        const std::lock_guard<std::mutex> hold(lock);
        if (c == kClasses) return fromUpstream(n);
        char* block = reinterpret_cast<char*>(free[static_cast<std::size_t>(c)]);
        if (block) free[static_cast<std::size_t>(c)] = free[static_cast<std::size_t>(c)]->next;
        else block = carve(classSize(c));
        if (!block) return nullptr;
        *reinterpret_cast<int*>(block) = c;
        return block + kHeader;
    }

    void release(void* p) {
        if (!p) return;
        const std::lock_guard<std::mutex> hold(lock);
        if (!owns(p)) {
            std::free(p);
            return;
        }
        char* block = static_cast<char*>(p) - kHeader;
        const int c = *reinterpret_cast<int*>(block);
        auto* f = reinterpret_cast<FreeBlock*>(block);
        f->next = free[static_cast<std::size_t>(c)];
        free[static_cast<std::size_t>(c)] = f;
    }
};

// Never destroyed: Bullet objects in static storage may be freed after it would have been.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

void* poolAlloc(std::size_t n) { return pool().alloc(n); }
void poolFree(void* p) { pool().release(p); }

} // namespace

void BulletPool::install(Upstream upstream) {
    static const bool installed = [upstream] {
        pool().upstream = upstream;
        btAlignedAllocSetCustom(poolAlloc, poolFree);
        return true;
    }();
    (void)installed;
}

std::size_t BulletPool::upstreamCalls() {
    const std::lock_guard<std::mutex> hold(pool().lock);
    return pool().upstreamCalls;
}

} // namespace hp
