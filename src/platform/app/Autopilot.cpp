#include "platform/app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/app/AutopilotRoute.h"
#include "platform/app/InputScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace hp {

namespace {
std::vector<AutopilotRoute*>& routes() {
    static std::vector<AutopilotRoute*> r;
    return r;
}
constexpr double kHandPause = 0.3; // seconds between two movements of one hand
constexpr double kTapsFrom = 2.0;  // seconds: a player first listens to the captain
} // namespace

const ClassInfo& AutopilotRoute::staticClass() {
    static const ClassInfo info = ClassBuilder<AutopilotRoute>("AutopilotRoute")
                                      .field("points", &AutopilotRoute::points)
                                      .field("passRadius", &AutopilotRoute::passRadius)
                                      .field("cruiseSpeed", &AutopilotRoute::cruiseSpeed)
                                      .field("berthSpeed", &AutopilotRoute::berthSpeed)
                                      .field("taps", &AutopilotRoute::taps)
                                      .field("waits", &AutopilotRoute::waits)
                                      .check(&AutopilotRoute::check);
    return info;
}

AutopilotRoute* AutopilotRoute::active() { return routes().empty() ? nullptr : routes().back(); }
void AutopilotRoute::onEnable() { routes().push_back(this); }
void AutopilotRoute::onDisable() { std::erase(routes(), this); }

Autopilot::Autopilot(Engine& engine, InputScriptPlayer& hands) : engine_(engine), hands_(hands) {
    engine_.addSubsystem(*this);
}

Autopilot::~Autopilot() { engine_.removeSubsystem(*this); }

void Autopilot::afterUpdate(float) {
    const AutopilotRoute* route = AutopilotRoute::active();
    GameObject* ship = engine_.findWithTag("Player");
    const Rigidbody* body = ship ? ship->getComponent<Rigidbody>() : nullptr;
    if (!route && engine_.time().frameCount > 2) engine_.logOnce("autopilot: this scene has no route to sail");
    if (!route || !body || arrived_) return;
    const double now = engine_.time().unscaledTime;
    if (startedAt_ < 0.0) startedAt_ = now;
    if (now - startedAt_ < 0.5) return; // the screen is laid out and the ship settled, as a player would wait
    tapButtons(*route, now - startedAt_);
    const int last = static_cast<int>(route->points.size()) - 1;
    if (holdUntil_ >= 0.0 && now >= holdUntil_) {
        holdUntil_ = -1.0;
        ++next_;
        log().info("autopilot: point {} of {} passed after its wait", next_, last + 1);
    }
    const bool holding = holdUntil_ >= 0.0;
    const float wait = next_ < last ? route->waitAt(next_) : 0.0f;
    const Transform& t = ship->transform();
    glm::vec3 to = route->points[static_cast<std::size_t>(std::min(next_, last))] - t.position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (next_ < last && wait <= 0.0f && distance < route->passRadius) {
        ++next_;
        log().info("autopilot: point {} of {} passed", next_, last + 1);
        return;
    }
    const glm::vec3 v = body->velocity();
    const float speed = glm::length(glm::vec2(v.x, v.z));
    const glm::vec3 local = t.inverseTransformDirection(to);
    const float bearing = std::atan2(local.x, local.z); // radians, positive to starboard

    // Wheel: in proportion to the bearing, full lock from 40 degrees off.
    // Lying stopped the hands are off: whatever carries the ship, it is not the wheel.
    float wheel = holding ? 0.0f : std::clamp(bearing / 0.7f, -1.0f, 1.0f);
    wheel = std::round(wheel * 10.0f) / 10.0f;
    if (wheel != wheel_ && now - wheelAt_ >= kHandPause && hands_.wheelShowing()) {
        hands_.perform({now, InputCommand::Kind::Wheel, wheel, {}, {}});
        wheel_ = wheel;
        wheelAt_ = now;
    }

    // Lever: cruise between points, slow for the last, stop on it.
    const bool berthing = next_ == last || wait > 0.0f;
    const float wanted = berthing ? std::min(route->berthSpeed, 0.35f * distance) : route->cruiseSpeed;
    float lever = 0.5f;
    if (std::abs(bearing) > 1.5f && berthing) lever = 0.5f; // overshot: let it come round slowly
    else if (speed < wanted - 0.5f) lever = 1.0f;
    else if (speed > wanted + 1.5f) lever = berthing ? 0.25f : 0.5f;
    if (holding) {
        lever = 0.5f;
    } else if (next_ < last && wait > 0.0f && distance < 2.5f) {
        lever = 0.5f;
        holdUntil_ = now + wait;
        log().info("autopilot: waiting {} s at point {}", wait, next_ + 1);
    } else if (berthing && distance < 2.5f) {
        lever = speed > 0.6f ? 0.35f : 0.5f;
        if (speed < 0.3f) {
            arrived_ = true;
            log().info("autopilot: at rest on the last point");
        }
    }
    if (lever != lever_ && now - leverAt_ >= kHandPause && !hands_.leverBusy() && hands_.leverShowing()) {
        hands_.perform({now, InputCommand::Kind::Lever, lever, {}, {}});
        lever_ = lever;
        leverAt_ = now;
    }
}

void Autopilot::tapButtons(const AutopilotRoute& route, double sailing) {
    const double now = engine_.time().unscaledTime;
    if (sailing < kTapsFrom || now - tapAt_ < kHandPause) return;
    tapped_.resize(route.taps.size(), false);
    for (std::size_t i = 0; i < route.taps.size(); ++i) {
        if (tapped_[i] || !engine_.find(route.taps[i])) continue;
        hands_.perform({now, InputCommand::Kind::Button, 0.0f, {}, route.taps[i]});
        tapped_[i] = true;
        tapAt_ = now;
        log().info("autopilot: tapped {}", route.taps[i]);
        return; // one finger: one tap at a time
    }
}

} // namespace hp
