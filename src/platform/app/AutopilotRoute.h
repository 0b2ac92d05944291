#pragma once
// The course a level is meant to be sailed: points from the spawn to the berth, the last one in
// the parking bay. Authored in each level file; the autopilot sails it.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class AutopilotRoute : public Component {
    HP_CLASS(AutopilotRoute)
public:
    std::vector<glm::vec3> points; ///< world positions, in order
    float passRadius = 12.0f;      ///< metres: a point counts as passed this close
    float cruiseSpeed = 8.0f;      ///< m/s between the points
    float berthSpeed = 2.0f;       ///< m/s to come into the last point
    /// Buttons the pilot taps, each entry once, the first showing one first (a tutorial's horn,
    /// its camera button, its stop button); never in the first seconds of the run.
    std::vector<std::string> taps;
    /// Seconds to lie stopped at each point before going on (a lift, a lock); missing or 0: sail
    /// through. A point with a wait is come into at berth speed, like the last one.
    std::vector<float> waits;

    /// Who steers: "bearing" (straight at the next point) or "track" (along the lines between
    /// the points, so each point and whatever lies on a line is sailed through).
    std::string helm = "bearing";

    /// The most wheel the track helmsman holds on against a steady set (0: none). Where the set
    /// is no steady one, as in a storm that changes it with every sea, a trim only winds up.
    float trimMost = 0.3f;

    float waitAt(int point) const {
        return point >= 0 && point < static_cast<int>(waits.size()) ? waits[static_cast<std::size_t>(point)] : 0.0f;
    }

    /// The route of the scene, or nullptr.
    static AutopilotRoute* active();

    std::string check() const;
    void onEnable() override;
    void onDisable() override;
};

} // namespace hp
