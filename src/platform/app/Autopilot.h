#pragma once
// Sails the player's ship along the scene's AutopilotRoute with the real lever and wheel, as a
// player's fingers would, and brings it to rest on the last point. Reads only what a player can
// see: where the ship is, where it heads and how fast it goes. The route picks the helmsman:
// "bearing" steers straight at the next point; "track" keeps to the line between the points,
// checks the ship's swing, trims against a steady set and backs off whatever stops it.
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Subsystem.h"

namespace hp {

class AutopilotRoute;
class Engine;
class Transform;
class InputScriptPlayer;

class Autopilot : public Subsystem {
public:
    /// Joins the engine until destroyed; acts through `hands`.
    Autopilot(Engine& engine, InputScriptPlayer& hands);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void afterUpdate(float dt) override;

    /// The route's last point reached and the ship at rest there.
    bool arrived() const { return arrived_; }
    int nextPoint() const { return next_; }

private:
    void tapButtons(const AutopilotRoute& route, double sailing);
    glm::vec2 trackAim(const AutopilotRoute& route, glm::vec2 here, float speed) const;
    bool trackPassed(glm::vec2 here, glm::vec2 point, float passRadius) const;
    float watchSwing(const Transform& t, double now);
    void watchWay(double now, float speed, float distance, bool holding);

    Engine& engine_;
    InputScriptPlayer& hands_;
    int next_ = 0;
    float lever_ = 0.5f;
    float wheel_ = 0.0f;
    double leverAt_ = -10.0, wheelAt_ = -10.0;
    bool arrived_ = false;
    double startedAt_ = -1.0;
    std::vector<bool> tapped_; // per button of the route's taps
    double tapAt_ = -10.0;
    glm::vec2 from_{std::numeric_limits<float>::quiet_NaN()}; ///< where the present leg starts (NaN: not yet)
    float trim_ = 0.0f;                   ///< wheel held on against a steady set
    float heading_ = 0.0f, swing_ = 0.0f; ///< radians, radians a second
    double headingAt_ = -1.0, steeredAt_ = -1.0;
    double holdUntil_ = -1.0;  ///< lying stopped at a waiting point until then (below 0: not)
    double stuckSince_ = -1.0; ///< driving ahead without way since then (below 0: not)
    double backUntil_ = -1.0;  ///< going astern off an obstacle until then
};

} // namespace hp
