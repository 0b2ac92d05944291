/*
 * Spawns two flat markers, a blip and an edge marker, for each medal and parking bay, then chooses
 * every frame which of the two the radar shows. The two lists run in step: the same index in both
 * means the same target. For that reason addPair adds to both or to neither, and update erases
 * from both at once. A blip in range shows itself; past the range its edge marker is set toward
 * the target and shown instead.
 */
#include "game/hud/Radar.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/runtime/Transform.h"

#include <glm/geometric.hpp>

namespace hp {

const ClassInfo& Radar::staticClass() {
    static const ClassInfo info = ClassBuilder<Radar>("Radar")
                                      .field("radarObjects", &Radar::radarObjects)
                                      .field("radarPrefab", &Radar::radarPrefab)
                                      .field("starPrefab", &Radar::starPrefab)
                                      .field("enemyPrefab", &Radar::enemyPrefab)
                                      .field("borderObjects", &Radar::borderObjects)
                                      .field("switchDistance", &Radar::switchDistance)
                                      .field("helpTransform", &Radar::helpTransform)
                                      .method("createRadarObjects", &Radar::createRadarObjects);
    return info;
}

void Radar::start() { createRadarObjects(); }

void Radar::createRadarObjects() {
    // Computer boats get no marker, so "Ai" objects are not looked up at all.
    const std::vector<GameObject*> medals = engine().findAllWithTag("Medal");
    const std::vector<GameObject*> bays = engine().findAllWithTag("Parking");
    // Both lists are also registered fields and may arrive filled from a scene, so they are
    // emptied before the pairs are built.
    radarObjects.clear();
    borderObjects.clear();
    radarObjects.reserve(medals.size() + bays.size());
    borderObjects.reserve(medals.size() + bays.size());
    // Medal markers ride on their medal, so collecting it takes both markers with it.
    for (GameObject* m : medals)
        addPair(starPrefab, *m, true);
    // Bay markers are not parented to their bay: they stay at the spot read when they were
    // spawned.
    for (GameObject* p : bays)
        addPair(radarPrefab, *p, false);
}

GameObject* Radar::spawnMarker(const std::string& templateName, const GameObject& target) {
    SceneLoader* loader = engine().subsystem<SceneLoader>();
    if (!loader) return nullptr;
    if (templateName.empty()) {
        engine().logOnce(gameObject().path() + ": Radar: a marker template is not set");
        return nullptr;
    }
    const glm::vec3 at = target.transform().position();
    static const glm::quat flat = Transform::quatFromEuler({90.0f, 0.0f, 0.0f});
    // The marker takes x and z from the target and a fixed height, so a target at (50, 4, -20)
    // gets one at (50, 320, -20). The quarter turn about x lays it flat.
    return loader->instantiate(templateName, {at.x, kMarkerHeight, at.z}, flat);
}

void Radar::addPair(const std::string& templateName, GameObject& target, bool attach) {
    GameObject* blip = spawnMarker(templateName, target);
    // The edge marker starts on the same spot as the blip, from the same template. update moves it
    // out when the target is out of range.
    GameObject* border = blip ? spawnMarker(templateName, target) : nullptr;
    if (!border) {
        // A blip without its edge marker would shift every later pair.
        if (blip) engine().destroy(*blip);
        return;
    }
    if (attach) {
        blip->transform().setParent(&target.transform(), true);
        border->transform().setParent(&target.transform(), true);
    }
    radarObjects.emplace_back(blip);
    borderObjects.emplace_back(border);
}

void Radar::update() {
    const glm::vec3 centre = transform().position();
    for (std::size_t i = 0; i < radarObjects.size(); ++i) {
        // A blip whose object is gone leaves both lists, and the next entry slides into index i.
        // With A, B and C and A gone, B is handled in this same pass at index 0.
        if (!radarObjects[i]) {
            radarObjects.erase(radarObjects.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < borderObjects.size())
                borderObjects.erase(borderObjects.begin() + static_cast<std::ptrdiff_t>(i));
            // The entry that moved in is handled now; when there is none, or it is gone too,
            // the rest waits for the next frame.
            if (i >= radarObjects.size() || !radarObjects[i]) return;
        }
        GameObject* blip = radarObjects[i].get();
        GameObject* border = i < borderObjects.size() ? borderObjects[i].get() : nullptr;
        if (!border) return;
        const glm::vec3 at = blip->transform().position();
        // The distance includes height. With the radar centre at height 0 and a blip at 320, the
        // switch comes at about 589 units over the water, since 589² + 320² is close to 670²; only
        // at equal heights is it the full 670.
        if (glm::distance(at, centre) > kRange) {
            if (!helpTransform) {
                engine().logOnce(gameObject().path() + ": Radar: helpTransform is not set");
                return;
            }
            helpTransform->lookAt(at);
            // Only the direction of helpTransform is used, and the offset starts from the radar
            // centre. With the centre at (100, 0, 50), switchDistance 600 and forward (1, 0, 0),
            // the marker lands at (700, 320, 50).
            border->transform().setPosition(glm::vec3(centre.x, kMarkerHeight, centre.z) +
                                            switchDistance * helpTransform->forward());
            border->setLayer(Layers::Radar);
            blip->setLayer(Layers::Invisible);
        } else {
            // Both layers are set in each branch, so one marker of the pair is shown and the other
            // hidden whichever state they were in before.
            border->setLayer(Layers::Invisible);
            blip->setLayer(Layers::Radar);
        }
    }
}

} // namespace hp
