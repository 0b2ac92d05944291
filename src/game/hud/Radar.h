#pragma once
// The radar: a blip above each medal and parking bay on a plane the radar camera looks down on,
// and an edge marker per blip that stands in for it on the rim once the target is out of range.
// Each frame decides which of the pair the radar camera sees by moving them between the layers
// "Radar" (shown) and "Invisible" (hidden).
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

#include <string>
#include <vector>

namespace hp {

class Radar : public Behaviour {
    HP_CLASS(Radar)
  public:
    // Authored, in declared order.
    std::vector<Ref<GameObject>> radarObjects;  ///< one blip per target, built at start
    std::string radarPrefab;                    ///< template of a parking-bay marker
    std::string starPrefab;                     ///< template of a medal marker
    std::string enemyPrefab;                    ///< authored, unused: computer boats get no marker
    std::vector<Ref<GameObject>> borderObjects; ///< edge marker i belongs to blip i
    float switchDistance = 0.0f;                ///< world units from the centre to the rim
    Ref<Transform> helpTransform;               ///< turned toward a target to find its bearing

    static constexpr float kMarkerHeight = 320.0f; ///< world units above the origin
    static constexpr float kRange = 670.0f;        ///< world units from the radar centre

    /// Builds a blip and an edge marker for every medal and parking bay (runs at start).
    void createRadarObjects();

    void start() override;
    void update() override;

  private:
    /// Spawns one marker flat above `target`; nullptr when the template is missing (logged).
    GameObject* spawnMarker(const std::string& templateName, const GameObject& target);
    void addPair(const std::string& templateName, GameObject& target, bool attach);
};

} // namespace hp
