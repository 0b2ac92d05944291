#include "app/GameHost.h"

namespace hp {

GameHost::GameHost(std::filesystem::path assetDir) : loader_(engine_, std::move(assetDir)), tweens_(engine_) {
    engine_.addSubsystem(loader_);
    engine_.addSubsystem(input_);
    input_.addSource(script_);
}

GameHost::~GameHost() {
    // Objects go first, while every facility they talk to still exists.
    engine_.shutdown();
}

} // namespace hp
