#pragma once
// Bullet's own allocations (contact manifolds, collision algorithms, pair and island arrays)
// served from size-class free lists that are never handed back: once a level has met its
// contacts, steps and collider toggles take nothing from the system heap.
#include <cstddef>

namespace hp {

class BulletPool {
  public:
    using Upstream = void* (*)(std::size_t);
    /// Routes Bullet's allocator through the pool, once per process, before any Bullet object is
    /// made (PhysicsWorld does it). `upstream` (malloc-compatible: its blocks go to std::free)
    /// feeds the pool's slabs and the blocks too big for a slab; the first call's choice stays.
    static void install(Upstream upstream = nullptr);
    /// Calls the pool made to its upstream so far.
    static std::size_t upstreamCalls();
};

} // namespace hp
