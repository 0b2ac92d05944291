#pragma once
// Every malloc-family call of the process (malloc, calloc, realloc, the aligned forms; operator
// new lands in malloc), counted by interposing the C allocator in this executable. The first
// calls after each markHeap() keep their call stacks, so a frame that allocates can say where.
#include <cstddef>
#include <string>
#include <string_view>

namespace hp::bench {

/// Calls since the process started, every thread.
std::size_t heapCalls();

/// Forgets the kept stacks: the next calls keep their own.
void markHeap();

/// Stacks kept since the mark (the first 64 calls).
int heapStacks();

/// Whether any frame of a kept stack has a demangled name containing `name`.
bool heapStackHas(int which, std::string_view name);

/// A kept stack's first three frames in the game's own code, demangled ("" when none was kept).
std::string heapSite(int which = 0);

} // namespace hp::bench
