#include "platform/app/ReplayRun.h"

#include "platform/app/GameHost.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"

namespace hp {

namespace {
constexpr long kLevelFrame = 1; // the first scene runs one frame, then the level loads
}

ReplayRun::ReplayRun(GameHost& host, RunLog run) : host_(host), run_(std::move(run)) {
    seed();
    host_.render().setHeadlessSize(run_.screen);
    host_.engine().addSubsystem(*this);
}

ReplayRun::~ReplayRun() { host_.engine().removeSubsystem(*this); }

float ReplayRun::frameSeconds(long f, float otherwise) const {
    const long k = f - kLevelFrame;
    return k >= 0 && static_cast<std::size_t>(k) < run_.frames.size() ? run_.frames[static_cast<std::size_t>(k)]
                                                                        : otherwise;
}

void ReplayRun::sceneLoaded() {
    Engine& engine = host_.engine();
    if (started_ || engine.scenes().activeName() != run_.scene) return;
    started_ = true;
    // The frame count before this frame's increment: the replay's frame 1 is the level's first.
    if (engine.time().frameCount != kLevelFrame + 1) {
        onTime_ = false;
        log().error("replay: {} loaded in frame {}, not {}", run_.scene, engine.time().frameCount, kLevelFrame + 1);
    }
    engine.time() = run_.clock;
}

void ReplayRun::seed() {
    for (const auto& [key, value] : run_.store)
        value ? GameStore::setInt(key, *value) : GameStore::deleteKey(key);
}

void ReplayRun::pollInput() {
    // The first scene and the program's set-up for a level may have written to the store: the
    // level loads in this frame, with the values it had.
    if (!started_ && host_.engine().time().frameCount == kLevelFrame + 1) seed();
    if (!started_) return;
    const std::int64_t k = host_.engine().time().frameCount - run_.clock.frameCount;
    while (next_ < run_.events.size() && static_cast<std::int64_t>(run_.events[next_].frame) <= k)
        host_.script().push(run_.events[next_++].event);
}

} // namespace hp
