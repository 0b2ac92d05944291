#pragma once
// GPU copies are cached by these ids rather than by address, so a mesh freed and another
// allocated at the same place can never be mistaken for each other.
#include <cstdint>

namespace hp {

std::uint64_t nextResourceId();

} // namespace hp
