#pragma once
// Sails the player's ship along the scene's AutopilotRoute with the real lever and wheel, as a
// player's fingers would, and brings it to rest on the last point. Reads only what a player can
// see: where the ship is, where it heads and how fast it goes.
#include <vector>

#include "platform/runtime/Subsystem.h"

namespace hp {

class AutopilotRoute;
class Engine;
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
    double holdUntil_ = -1.0; ///< lying stopped at a waiting point until then (below 0: not)
};

} // namespace hp
