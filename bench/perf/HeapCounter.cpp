/*
 * Replaces the C allocation functions with versions that count the call and pass it on to glibc.
 * After a mark, the counting step also stores the call stack of each allocation until the table is
 * full. Readers stop the recording first, then turn the stored addresses into names to find who
 * allocated. Counter and stacks are shared by all threads, while a per-thread flag keeps the stack
 * capture from recording itself.
 */
#include "HeapCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

extern "C" {
// glibc's own entry points. Calling malloc from the replacement below would only come back to the
// replacement.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<std::size_t> gCalls{0};
std::atomic<bool> gWantStack{false};
constexpr int kDepth = 24;
constexpr int kKept = 64; // stacks kept after a mark
void* gStack[kKept][kDepth];
int gStackSize[kKept];
std::atomic<int> gKept{0};
thread_local bool tInside = false; // backtrace() itself may allocate

void counted() {
    gCalls.fetch_add(1, std::memory_order_relaxed);
    if (tInside || !gWantStack.load(std::memory_order_relaxed)) return;
    tInside = true;
    // The atomic increment gives each thread its own slot. Slots 0 to 63 are filled; the call that
    // draws 64 stores nothing and switches recording off.
    const int slot = gKept.fetch_add(1);
    if (slot < kKept) gStackSize[slot] = backtrace(gStack[slot], kDepth);
    else gWantStack.store(false);
    tInside = false;
}

// backtrace() loads its unwinder on first use, which allocates: do it before anything counts.
[[maybe_unused]] const bool gPrimed = [] {
    void* frames[2];
    // Keeps allocations made by this call from being recorded as stacks; they still add to gCalls.
    tInside = true;
    backtrace(frames, 2);
    tInside = false;
    return true;
}();

} // namespace

extern "C" {
void* malloc(std::size_t n) {
    counted();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    counted();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    // Counts every resize as one call, even when the block could grow in place.
    counted();
    return __libc_realloc(p, n);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t n) {
    counted();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    counted();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    counted();
    void* p = __libc_memalign(alignment, n);
    // posix_memalign reports failure through its return value, so the caller's pointer is left
    // untouched.
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
}

namespace hp::bench {

std::size_t heapCalls() {
    return gCalls.load(std::memory_order_relaxed);
}

void markHeap() {
    // Recording is off while the slot counter returns to 0, then starts again from the first slot.
    gWantStack.store(false);
    gKept.store(0);
    gWantStack.store(true);
}

int heapStacks() {
    gWantStack.store(false); // reading them allocates
    // gKept can pass the table size, because the calls that find it full also increment it.
    // Recording stays off until the next markHeap.
    return std::min(gKept.load(), kKept);
}

bool heapStackHas(int which, std::string_view name) {
    if (which >= heapStacks()) return false;
    // Starts at 1 because frame 0 lies in the counting code itself.
    for (int i = 1; i < gStackSize[which]; ++i) {
        Dl_info info{};
        if (!dladdr(gStack[which][i], &info) || !info.dli_sname) continue;
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        const bool hit = std::string_view(status == 0 && demangled ? demangled : info.dli_sname).find(name) !=
                         std::string_view::npos;
        // __cxa_demangle returns a malloc'd buffer that the caller must free; null after a failure
        // is fine for free.
        std::free(demangled);
        if (hit) return true;
    }
    return false;
}

std::string heapSite(int which) {
    if (which >= heapStacks()) return "";
    // Skip the allocator's own frames and the standard library's; the first game frame tells.
    std::string fallback, game;
    int named = 0;
    for (int i = 1; i < gStackSize[which]; ++i) {
        Dl_info info{};
        if (!dladdr(gStack[which][i], &info) || !info.dli_sname) continue;
        int status = 0;
        char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        std::string s = status == 0 && name ? name : info.dli_sname;
        std::free(name);
        if (s.rfind("hp::", 0) == 0 && s.find("hp::bench") == std::string::npos) {
            if (const auto paren = s.find('('); paren != std::string::npos) s.resize(paren);
            // The callers too: a shared helper alone does not say who asked.
            if (game == s || game.ends_with(" < " + s)) continue;
            // Frames run from the innermost outwards, so hp::A::f called by hp::B::g gives
            // "hp::A::f < hp::B::g". A name equal to the last one added was skipped above, so
            // direct recursion appears once.
            game += game.empty() ? s : " < " + s;
            if (++named == 3) return game;
            continue;
        }
        // Remembers the first name outside the allocator, used only if no game frame turns up.
        if (fallback.empty() && s.find("malloc") == std::string::npos && s.find("operator new") == std::string::npos)
            fallback = s.substr(0, 80);
    }
    return game.empty() ? fallback : game;
}

} // namespace hp::bench
