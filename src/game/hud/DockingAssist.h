#pragma once
// Near the berth, the hull's outline where the ship would come to rest with the lever at neutral,
// and a readout of distance, alignment and speed; green when that rest lies inside the bay and
// reaches its parking line. Only drawn: the outline and the readout are made while they show and
// go when they do not, with no body and no collider, so the run is the same with or without them.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

#include <glm/glm.hpp>
#include <string>

namespace hp {

class BoatController;
class Rigidbody;

class DockingAssist : public Behaviour {
    HP_CLASS(DockingAssist)
  public:
    float showWithin = 45.0f;                      ///< authored: m from the berth's centre; beyond it nothing shows
    std::string outlineTemplate = "DockingOutline"; ///< authored: the outline's bars, on the water
    std::string readoutTemplate = "DockingReadout"; ///< authored: the readout's canvas

    /// The berth in its own frame (x across, z into the bay, metres): the water between the walls
    /// and the line the bow has to reach for the ship to park.
    struct Berth {
        float halfWidth = 5.0f;  ///< inner faces of the side walls
        float mouth = -8.0f;     ///< the open end
        float back = 8.0f;       ///< inner face of the back wall
        float parkLine = 3.6f;   ///< the parking trigger's near edge
    };
    enum class Verdict { Inside, Short, Strikes };
    struct Hull {
        glm::vec2 position{0.0f}; ///< x, z in the berth's frame, m
        float heading = 0.0f;     ///< radians from the berth's +z, positive towards +x
        glm::vec2 size{2.2f, 5.6f}; ///< beam and length, m
    };
    /// Where a coasting ship comes to rest, in the plane (x, z): its thrust runs down by the
    /// ship's own rule with the lever at neutral and the body's linear drag takes its share of
    /// the speed each fixed step, as the physics does.
    static glm::vec2 restingPoint(glm::vec2 position, glm::vec2 forward, glm::vec2 velocity, float thrust,
                                  float mass, float drag, float finalSpeed, float inertiaFactor, float dt);
    /// Inside: the whole footprint between the walls and the bow past the parking line. Strikes:
    /// a corner beyond a wall. Short: otherwise.
    static Verdict judge(const Berth& berth, const Hull& hull);

    void start() override;
    void update() override;
    void onDestroy() override;

    /// The outline and readout, while they show (null otherwise); for tests.
    GameObject* outline() const { return outline_.get(); }
    GameObject* readout() const { return readout_.get(); }

  private:
    void hide();
    Ref<GameObject> bay_;
    Ref<GameObject> outline_, readout_;
    Berth berth_;
    bool on_ = false; // the player's switch, as the level started
};

} // namespace hp
