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
constexpr float kPi = 3.14159265f;

// The helmsman who keeps to the lines between the points ("track").
constexpr float kReach = 3.0f;      // metres: a point is passed this close, whatever the line
constexpr float kLookahead = 25.0f; // metres along the course the bow is aimed at
constexpr float kFullLock = 0.3f;   // radians off that aim for full wheel
constexpr float kCheck = 1.0f;      // seconds of the present swing taken off the bearing
constexpr float kTrimRate = 0.3f;   // wheel a second per radian of bearing held
constexpr double kStuckFor = 1.5;   // seconds driving ahead without way: against something
constexpr double kBackFor = 2.5;    // seconds then astern, wheel amidships

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }
} // namespace

const ClassInfo& AutopilotRoute::staticClass() {
    static const ClassInfo info = ClassBuilder<AutopilotRoute>("AutopilotRoute")
                                      .field("points", &AutopilotRoute::points)
                                      .field("passRadius", &AutopilotRoute::passRadius)
                                      .field("cruiseSpeed", &AutopilotRoute::cruiseSpeed)
                                      .field("berthSpeed", &AutopilotRoute::berthSpeed)
                                      .field("taps", &AutopilotRoute::taps)
                                      .field("waits", &AutopilotRoute::waits)
                                      .field("helm", &AutopilotRoute::helm)
                                      .field("trimMost", &AutopilotRoute::trimMost)
                                      .check(&AutopilotRoute::check);
    return info;
}

std::string AutopilotRoute::check() const {
    if (points.empty()) return "a route needs at least one point";
    if (helm != "bearing" && helm != "track") return "helm: '" + helm + "' is neither 'bearing' nor 'track'";
    if (trimMost < 0.0f || trimMost > 1.0f) return "trimMost: must be from 0 to 1 (of the wheel)";
    return "";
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
    const bool track = route->helm == "track";
    const int last = static_cast<int>(route->points.size()) - 1;
    const Transform& t = ship->transform();
    const glm::vec2 here = flat(t.position());
    if (std::isnan(from_.x)) from_ = here; // the first leg runs from where the ship lies
    if (holdUntil_ >= 0.0 && now >= holdUntil_) {
        holdUntil_ = -1.0;
        from_ = flat(route->points[static_cast<std::size_t>(std::min(next_, last))]);
        ++next_;
        log().info("autopilot: point {} of {} passed after its wait", next_, last + 1);
    }
    const bool holding = holdUntil_ >= 0.0;
    const float wait = next_ < last ? route->waitAt(next_) : 0.0f;
    const glm::vec2 point = flat(route->points[static_cast<std::size_t>(std::min(next_, last))]);
    const float distance = glm::length(point - here);
    const glm::vec3 v = body->velocity();
    const float speed = glm::length(glm::vec2(v.x, v.z));
    const glm::vec2 aim = track ? trackAim(*route, here, speed) : point;
    const bool passed = track ? trackPassed(here, point, route->passRadius) : distance < route->passRadius;
    if (next_ < last && wait <= 0.0f && passed) {
        from_ = point;
        ++next_;
        log().info("autopilot: point {} of {} passed", next_, last + 1);
        return;
    }
    const glm::vec3 local = t.inverseTransformDirection({aim.x - here.x, 0.0f, aim.y - here.y});
    const float bearing = std::atan2(local.x, local.z); // radians, positive to starboard
    const bool backing = now < backUntil_;

    // Wheel: the bearing helmsman puts it over in proportion, full lock from 40 degrees off;
    // the track helmsman also checks the swing already on (the ship carries it) and holds a
    // trim against a steady set. Lying stopped, or backing off, the hands are off.
    float wheel = 0.0f;
    if (track) {
        const float swing = watchSwing(t, now);
        if (!holding && !backing) {
            const float dt = steeredAt_ < 0.0 ? 0.0f : static_cast<float>(std::min(now - steeredAt_, 0.1));
            trim_ = std::clamp(trim_ + kTrimRate * bearing * dt, -route->trimMost, route->trimMost);
            wheel = (bearing - kCheck * swing) / kFullLock + trim_;
        }
        steeredAt_ = now;
    } else if (!holding) {
        wheel = bearing / 0.7f;
    }
    wheel = std::round(std::clamp(wheel, -1.0f, 1.0f) * 10.0f) / 10.0f;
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
    if (track) watchWay(now, speed, distance, holding);
    if (now < backUntil_) {
        lever = 0.0f;
    } else if (holding) {
        lever = track && speed > 0.6f ? 0.35f : 0.5f; // the way taken off, then hands off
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

glm::vec2 Autopilot::trackAim(const AutopilotRoute& route, glm::vec2 here, float speed) const {
    // A spot a lookahead on along the course from the ship's place on its leg: off the line it
    // turns the ship back onto it; near a point it runs on along the next leg (never past a stop).
    const int last = static_cast<int>(route.points.size()) - 1;
    glm::vec2 p = from_, q = flat(route.points[static_cast<std::size_t>(std::min(next_, last))]);
    const float len = glm::length(q - p);
    const float done = len > 1e-3f ? std::clamp(glm::dot(here - p, (q - p) / len), 0.0f, len) : len;
    float left = std::max(kLookahead, 1.2f * speed) + done;
    for (int i = next_;; ++i) {
        const float l = glm::length(q - p);
        if (l >= left) return p + (q - p) * (left / std::max(l, 1e-3f));
        if (i >= last || route.waitAt(i) > 0.0f) return q;
        left -= l;
        p = q;
        q = flat(route.points[static_cast<std::size_t>(i + 1)]);
    }
}

bool Autopilot::trackPassed(glm::vec2 here, glm::vec2 point, float passRadius) const {
    // Close by; or abeam of the point or past it, near its line or within the pass radius.
    const glm::vec2 leg = point - from_;
    const float len = glm::length(leg);
    if (glm::length(point - here) < kReach || len < 1e-3f) return true;
    const glm::vec2 along = leg / len;
    const glm::vec2 off = here - point;
    return glm::dot(off, along) >= 0.0f &&
           (std::abs(along.x * off.y - along.y * off.x) < kReach || glm::length(off) < passRadius);
}

float Autopilot::watchSwing(const Transform& t, double now) {
    const glm::vec3 f = t.forward();
    const float heading = std::atan2(f.x, f.z);
    const double seen = now - headingAt_;
    if (headingAt_ >= 0.0 && seen > 0.0 && seen < 0.5) {
        const float rate = std::remainder(heading - heading_, 2.0f * kPi) / static_cast<float>(seen);
        swing_ += 0.3f * (rate - swing_); // the eye does not see one frame's jitter
    }
    heading_ = heading;
    headingAt_ = now;
    return swing_;
}

void Autopilot::watchWay(double now, float speed, float distance, bool holding) {
    // Driving ahead with no way on: against a wall or a boom. Back off, then try again.
    if (holding || lever_ <= 0.5f || speed >= 0.4f || distance <= 2.5f || now < backUntil_) {
        stuckSince_ = -1.0;
        return;
    }
    if (stuckSince_ < 0.0) stuckSince_ = now;
    if (now - stuckSince_ <= kStuckFor) return;
    backUntil_ = now + kBackFor;
    stuckSince_ = -1.0;
    log().info("autopilot: no way on, backing off");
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
