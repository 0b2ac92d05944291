/*
 * Issues ids from one process-wide counter, starting at 1.
 */
#include "platform/render/ResourceId.h"

#include <atomic>

namespace hp {

std::uint64_t nextResourceId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order suffices: concurrent callers need distinct numbers, nothing more.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace hp
