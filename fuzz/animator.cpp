// An animator controller file with its states, clips and transitions.
#include "FuzzInput.h"
#include "platform/anim/AnimatorController.h"
#include "platform/runtime/LoadContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (hp::fuzz::quietLog(), true);
    (void)quiet;
    const auto file = hp::fuzz::writeInput("animators/case.json", data, size);
    hp::LoadContext ctx("animators/case.json");
    (void)hp::AnimatorController::load(file, ctx);
    return 0;
}
