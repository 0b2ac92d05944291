#pragma once
// Counts calls to the global operator new in this test program, so tests can show a path
// does not allocate.
#include <cstddef>

namespace hp::test {

std::size_t allocationCount();

} // namespace hp::test
