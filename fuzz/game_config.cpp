// game.json, read at start-up before anything else.
#include "FuzzInput.h"
#include "platform/services/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initializer of a function-local static runs once per process, so later inputs skip the
    // call to quietLog().
    static const bool quiet = (hp::fuzz::quietLog(), true);
    (void)quiet;
    const auto file = hp::fuzz::writeInput("game.json", data, size);
    (void)hp::GameConfig::load(file);
    return 0;
}
