// A scene file as the game loads one: every class the scenes can name, the shipped templates.
#include "FuzzInput.h"
#include "game/GameClasses.h"
#include "platform/app/GameHost.h"
#include "platform/runtime/SceneLoader.h"

namespace {

hp::GameHost& host() {
    static hp::GameHost* made = [] {
        hp::fuzz::quietLog();
        hp::registerGameClasses();
        return new hp::GameHost(hp::HostSettings{HARBOR_ASSET_DIR, true});
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hp::GameHost& h = host();
    const auto file = hp::fuzz::writeInput("case.json", data, size);
    h.loader().loadSceneFile(file);
    for (hp::GameObject* root : h.engine().roots())
        h.engine().destroyImmediate(*root);
    return 0;
}
