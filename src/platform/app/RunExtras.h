#pragma once
// What the game adds to each run's engine beside the platform's facilities (its keeper of best
// runs): the game sets it as it registers its classes, the program makes it as the scenes start
// and drops it before the engine goes.
#include <functional>
#include <memory>

namespace hp {

class Engine;

struct RunExtras {
    static inline std::function<std::shared_ptr<void>(Engine&)> make;
};

} // namespace hp
