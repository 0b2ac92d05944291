#pragma once
// Every malloc-family call of the process (malloc, calloc, realloc, the aligned forms; operator
// new lands in malloc), counted by interposing the C allocator in this executable. The first
// call after each mark() keeps its call stack, so a frame that allocates can say where.
#include <cstddef>
#include <string>

namespace hp::bench {

/// Calls since the process started, every thread.
std::size_t heapCalls();

/// Forgets the kept stack: the next call keeps its own.
void markHeap();

/// The kept stack's first two frames in the game's own code, demangled ("" when none was kept).
std::string heapSite();

} // namespace hp::bench
