/*
 * Predicts where the player's ship would stop and draws that footprint, coloured by how it fits
 * the berth. start() finds the bay and measures it once; each update() then brings the ship into
 * the bay's frame, runs restingPoint() and passes the result to judge(). The verdict's colour goes
 * to both the outline and the readout. These two objects are created on demand and removed by
 * hide() as soon as a condition for showing them fails.
 */
#include "game/hud/DockingAssist.h"

#include "game/hud/IngameUiManager.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatThrust.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/runtime/Time.h"
#include "platform/store/PlayerSettings.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace hp {

namespace {
constexpr float kKnotsPerMetrePerSecond = 1.943844f;
constexpr float kRestSpeed = 0.05f;      // m/s: slower than this counts as at rest
constexpr float kLongestCoast = 60.0f;   // s of coasting looked ahead at most
constexpr float kOutlineHeight = 0.3f;   // m above the berth's base: over the parking plate and the swell
constexpr float kBarWidth = 0.25f;       // m
constexpr float kOutlineMargin = 0.45f;  // m the loop stands off the hull, so the hull above it hides none of it
const glm::vec4 kGreen{0.2f, 1.0f, 0.35f, 0.75f}, kAmber{1.0f, 0.72f, 0.1f, 0.75f}, kRed{1.0f, 0.22f, 0.15f, 0.75f};

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// Heading 0 gives ahead (0, 1) and across (1, 0), so the corners run starboard bow, port bow, port
// stern, starboard stern.
std::array<glm::vec2, 4> corners(const DockingAssist::Hull& hull) {
    const glm::vec2 ahead{std::sin(hull.heading), std::cos(hull.heading)};
    const glm::vec2 across{ahead.y, -ahead.x};
    const glm::vec2 a = ahead * (0.5f * hull.size.y), c = across * (0.5f * hull.size.x);
    return {hull.position + a + c, hull.position + a - c, hull.position - a - c, hull.position - a + c};
}

// The bay's walls and parking trigger as its template lays them out; the defaults stand for a
// piece that is missing.
DockingAssist::Berth measure(GameObject& bay) {
    DockingAssist::Berth b;
    Transform& t = bay.transform();
    auto child = [&t](std::string_view name) -> GameObject* {
        // Looks at direct children only; the first with the name wins.
        for (int i = 0; i < t.childCount(); ++i)
            if (t.child(i)->gameObject().name() == name) return &t.child(i)->gameObject();
        return nullptr;
    };
    if (GameObject* wall = child("WallRight")) {
        const Transform& w = wall->transform();
        // Centre less half the thickness is the inner face: a wall at x = 5.5, 1 m thick, leaves 5
        // m. The other side is taken as its mirror image, and abs() lets the wall lie on either
        // side.
        b.halfWidth = std::abs(w.localPosition().x) - 0.5f * w.localScale().x;
        b.mouth = w.localPosition().z - 0.5f * w.localScale().z;
    }
    if (GameObject* wall = child("WallBack"))
        b.back = wall->transform().localPosition().z - 0.5f * wall->transform().localScale().z;
    if (GameObject* front = child("Front"))
        if (const auto* box = front->getComponent<BoxCollider>())
            b.parkLine = front->transform().localPosition().z - 0.5f * box->size.z;
    return b;
}

void tint(GameObject& outline, const glm::vec4& colour) {
    Transform& t = outline.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* r = t.child(i)->gameObject().getComponent<MeshRenderer>()) r->material().setColor("_TintColor", colour);
}

// Bow and stern bars run across the hull, the sides along it: a flat loop round the footprint.
void shape(GameObject& outline, glm::vec2 size) {
    Transform& t = outline.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& bar = *t.child(i);
        const std::string& n = bar.gameObject().name();
        const bool across = n == "Bow" || n == "Stern";
        // Bow and Starboard sit on the positive side; every other bar name falls on the negative
        // one.
        const float sign = n == "Bow" || n == "Starboard" ? 1.0f : -1.0f;
        bar.setLocalPosition(across ? glm::vec3(0.0f, 0.0f, sign * 0.5f * size.y) : glm::vec3(sign * 0.5f * size.x, 0.0f, 0.0f));
        // The cross bars are one bar width longer so that they cover the ends of the side bars and
        // close the corners.
        bar.setLocalScale(across ? glm::vec3(size.x + kBarWidth, 0.04f, kBarWidth) : glm::vec3(kBarWidth, 0.04f, size.y));
    }
}
} // namespace

const ClassInfo& DockingAssist::staticClass() {
    static const ClassInfo info = ClassBuilder<DockingAssist>("DockingAssist")
                                      .field("showWithin", &DockingAssist::showWithin)
                                      .field("outlineTemplate", &DockingAssist::outlineTemplate)
                                      .field("readoutTemplate", &DockingAssist::readoutTemplate);
    return info;
}

// Steps the motion forward as the fixed update would, so dt must be above zero for the loop to
// advance, and mass must not be zero. The result is the last position reached, even if the time
// limit ends the loop first.
glm::vec2 DockingAssist::restingPoint(glm::vec2 position, glm::vec2 forward, glm::vec2 velocity, float thrust,
                                      float mass, float drag, float finalSpeed, float inertiaFactor, float dt) {
    const BoatThrust rule{finalSpeed, inertiaFactor, 0.3f * finalSpeed};
    const float idle = finalSpeed * inertiaFactor; // a thrust this small never runs down further
    // Drag 0.5 at 0.02 s keeps 0.99 of the speed per step. The floor of 0 stops a large drag from
    // reversing the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (float t = 0.0f; t < kLongestCoast; t += dt) {
        thrust = rule.step(thrust, 0.0f);
        velocity = (velocity + forward * (thrust / mass * dt)) * keep;
        position += velocity * dt;
        // Both tests are needed: a ship can be momentarily slow, for instance while changing
        // direction, with enough thrust left to move it again.
        if (glm::length(velocity) < kRestSpeed && std::abs(thrust) < idle) break;
    }
    return position;
}

DockingAssist::Verdict DockingAssist::judge(const Berth& berth, const Hull& hull) {
    bool between = true, reaches = false;
    for (const glm::vec2 c : corners(hull)) {
        // A corner beside the walls counts as a strike only once past the mouth. With the default
        // berth, (5.5, 0) strikes, while (5.5, -9) is still in open water and merely makes the
        // verdict Short.
        if (c.y > berth.back || (std::abs(c.x) > berth.halfWidth && c.y > berth.mouth)) return Verdict::Strikes;
        between = between && std::abs(c.x) <= berth.halfWidth && c.y >= berth.mouth;
        // One corner over the line is enough, so a slightly turned ship can still count as
        // reaching it.
        reaches = reaches || c.y >= berth.parkLine;
    }
    return between && reaches ? Verdict::Inside : Verdict::Short;
}

void DockingAssist::start() {
    // The switch lives in the menu's settings, so a level reads it once.
    on_ = PlayerSettings::read().dockingAssist;
    // Without a tagged plate that has a parent, bay_ stays null and update() shows nothing.
    if (GameObject* plate = engine().findWithTag("Parking"))
        if (Transform* bay = plate->transform().parent()) {
            bay_ = &bay->gameObject();
            berth_ = measure(bay->gameObject());
        }
}

void DockingAssist::onDestroy() { hide(); }

// Can be called every frame: the references are cleared after the objects go, so a repeat does
// nothing.
void DockingAssist::hide() {
    if (GameObject* o = outline_.get()) engine().destroyImmediate(*o);
    if (GameObject* r = readout_.get()) engine().destroyImmediate(*r);
    outline_ = nullptr;
    readout_ = nullptr;
}

void DockingAssist::update() {
    IngameUiManager* hud = IngameUiManager::instance.get();
    GameObject* ship = hud ? hud->playerObj.get() : nullptr;
    GameObject* bay = bay_.get();
    const Rigidbody* body = ship ? ship->getComponent<Rigidbody>() : nullptr;
    const BoatController* boat = ship ? ship->getComponent<BoatController>() : nullptr;
    const auto* box = ship ? ship->getComponent<BoxCollider>() : nullptr;
    // A non-null body implies a ship and therefore a HUD, which is why hud can be read here
    // without its own check; keep that test after the others.
    if (!bay || !body || !boat || !box || hud->isGameOver || !on_ ||
        glm::length(flat(ship->transform().position() - bay->transform().position())) > showWithin) {
        hide();
        return;
    }

    // Everything in the berth's frame: x across, z into the bay.
    const Transform& b = bay->transform();
    const glm::quat toBay = glm::inverse(b.rotation());
    const glm::vec2 at = flat(b.inverseTransformPoint(ship->transform().position()));
    // Directions are only rotated into the bay's frame; the position above also needs the bay's
    // origin.
    const glm::vec2 ahead = flat(toBay * ship->transform().forward());
    const glm::vec2 velocity = flat(toBay * body->velocity());
    Hull hull;
    hull.heading = std::atan2(ahead.x, ahead.y);
    hull.size = {box->size.x * ship->transform().localScale().x, box->size.z * ship->transform().localScale().z};
    const float headingLength = glm::length(ahead);
    // Pitch shortens the flattened direction, so it is brought back to length 1 or thrust would be
    // understated. A ship pointing straight up has no flat direction and gets +z, matching the
    // heading of 0 that atan2 gives for two zeros.
    const glm::vec2 forward = headingLength > 0.0f ? ahead / headingLength : glm::vec2(0.0f, 1.0f);
    hull.position = restingPoint(at, forward, velocity, boat->accel, body->mass, body->drag, boat->m_FinalSpeed,
                                 boat->m_InertiaFactor, Time::fixedDeltaTime());
    // Judged on the bare hull, before the margin is added, so the drawn loop may overlap a wall
    // while the verdict is still Inside.
    const Verdict verdict = judge(berth_, hull);
    const glm::vec4& colour = verdict == Verdict::Inside ? kGreen : verdict == Verdict::Short ? kAmber : kRed;

    SceneLoader* loader = engine().subsystem<SceneLoader>();
    // If nothing could be created the reference stays null and the next frame tries again.
    if (!outline_.get() && loader) {
        outline_ = loader->instantiate(outlineTemplate);
        log().debug("docking assist: shown at {:.1f} s of the level", Time::time());
    }
    if (!readout_.get() && loader) readout_ = loader->instantiate(readoutTemplate);
    if (GameObject* o = outline_.get()) {
        // The margin counts on both sides: a 2.2 x 5.6 m hull gets a 3.1 x 6.5 m loop.
        shape(*o, hull.size + glm::vec2(2.0f * kOutlineMargin));
        o->transform().setPosition(b.transformPoint({hull.position.x, kOutlineHeight, hull.position.y}));
        o->transform().setRotation(b.rotation() * glm::angleAxis(hull.heading, glm::vec3(0, 1, 0)));
        tint(*o, colour);
    }
    if (GameObject* r = readout_.get()) {
        // Distance and speed describe the ship now, not at its predicted rest. The distance runs
        // to the middle of the parking line, so sideways offset counts: a bow 3 m to the side and
        // 4 m short reads 5 m.
        const glm::vec2 bow = at + forward * (0.5f * hull.size.y);
        const float metres = glm::length(bow - glm::vec2(0.0f, berth_.parkLine));
        const float degrees = glm::degrees(hull.heading);
        const float knots = glm::length(flat(body->velocity())) * kKnotsPerMetrePerSecond;
        char s[64];
        std::snprintf(s, sizeof s, "%.0f m   %+.0f\u00b0   %.1f kn", metres, degrees, knots);
        if (Text* text = r->getComponentInChildren<Text>()) {
            text->setText(s);
            // The text takes the verdict's colour but at full opacity, unlike the translucent
            // bars.
            text->setColor({colour.r, colour.g, colour.b, 1.0f});
        }
    }
}

} // namespace hp
