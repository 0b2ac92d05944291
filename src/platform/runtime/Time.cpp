/*
 * Forwards each static accessor to the TimeState of the engine that is current at the moment of
 * the call, so game code reads the clocks without holding an engine and nothing is cached here.
 */
#include "platform/runtime/Time.h"

#include "platform/runtime/Engine.h"

namespace hp {

namespace {
TimeState& t() {
    return Engine::current().time();
}
} // namespace

float Time::deltaTime() {
    return t().deltaTime;
}
float Time::unscaledDeltaTime() {
    return t().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return t().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(t().time);
}
float Time::unscaledTime() {
    return static_cast<float>(t().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(t().realtimeSinceStartup);
}
std::int64_t Time::frameCount() {
    return t().frameCount;
}
float Time::timeScale() {
    return t().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale is stored as 0, which stops game time: -0.5 becomes 0, 2 stays 2.
    t().timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::targetFrameRate() {
    return t().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    t().targetFrameRate = fps;
}
int Time::vSyncCount() {
    return t().vSyncCount;
}
void Time::setVSyncCount(int count) {
    t().vSyncCount = count;
}

} // namespace hp
