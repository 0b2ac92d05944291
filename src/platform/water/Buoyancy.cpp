#include "platform/water/Buoyancy.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/runtime/Engine.h"
#include "platform/water/OceanSurface.h"

namespace hp {

const ClassInfo& Buoyancy::staticClass() {
    static const ClassInfo info = ClassBuilder<Buoyancy>("Buoyancy")
                                      .field("probes", &Buoyancy::probes)
                                      .field("strength", &Buoyancy::strength)
                                      .field("maxDepth", &Buoyancy::maxDepth)
                                      .field("damping", &Buoyancy::damping)
                                      .field("lateralDrag", &Buoyancy::lateralDrag)
                                      .field("yawDrag", &Buoyancy::yawDrag)
                                      .field("yawGrip", &Buoyancy::yawGrip)
                                      .field("propeller", &Buoyancy::propeller)
                                      .field("propellerDepth", &Buoyancy::propellerDepth)
                                      .check(&Buoyancy::check);
    return info;
}

std::string Buoyancy::check() const {
    if (!gameObject().getComponent<Rigidbody>()) return "needs a Rigidbody on the same object";
    if (probes.empty()) return "needs at least one probe";
    if (lateralDrag < 0.0f || yawDrag < 0.0f || yawGrip < 0.0f) return "lateralDrag, yawDrag and yawGrip cannot be negative";
    if (propellerDepth < 0.0f) return "propellerDepth cannot be negative";
    return {};
}

void Buoyancy::start() {
    body_ = gameObject().getComponent<Rigidbody>();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    rest_.clear();
    for (const glm::vec3& local : probes) {
        const glm::vec3 p(toWorld * glm::vec4(local, 1.0f));
        rest_.push_back({{p.x, p.z}, {0.0f, 0.0f}});
    }
    const glm::vec3 prop(toWorld * glm::vec4(propeller, 1.0f));
    propellerRest_ = {{prop.x, prop.z}, {0.0f, 0.0f}};
}

void Buoyancy::fixedUpdate() {
    const OceanSurface* sea = OceanSurface::active();
    if (!body_ || !sea) return;
    BuoyancyModel model;
    model.strength = strength;
    model.maxDepth = maxDepth;
    model.damping = damping;
    const Ocean& ocean = sea->ocean();
    const float t = static_cast<float>(engine().time().sinceSceneLoad());
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    submerged_ = 0;
    if (rest_.size() != probes.size()) rest_.resize(probes.size()); // probes changed from code
    pushes_.resize(probes.size());
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const glm::vec3 p(toWorld * glm::vec4(probes[i], 1.0f));
        const float f = model.probeForce(ocean, p, body_->pointVelocity(p).y, t, rest_[i]);
        pushes_[i] = {p, f};
        if (f == 0.0f) continue;
        ++submerged_;
        normal += std::abs(f) * rest_[i].normal;
    }
    // In a wave the water's pressure rises square to its surface, not straight up, so the hull
    // is turned as if pushed along the normal of the water under it (weighted as the probes push;
    // chop shorter than the hull evens out). A hull on a swell's flank sits square to it and its
    // own trim and heel torques are held there; pushed straight up, any heel the swell gave it
    // would turn the ship as the wheel's heel does. The push's lean along the surface is the
    // water's own orbit, which the hull rides with the water: that part is taken back at the
    // centre of mass, so the hull is lifted as before and only turned differently.
    const float lean = glm::length(normal);
    normal = lean > 0.0f ? normal / lean : glm::vec3(0.0f, 1.0f, 0.0f);
    float total = 0.0f;
    for (const auto& [at, f] : pushes_) {
        if (f == 0.0f) continue;
        body_->addForceAtPosition(f * normal, at);
        total += f;
    }
    if (submerged_ > 0) body_->addForce(total * (glm::vec3(0.0f, 1.0f, 0.0f) - normal));
    if (propellerDepth > 0.0f) {
        const glm::vec3 p(toWorld * glm::vec4(propeller, 1.0f));
        const float under = ocean.heightNear(p.x, p.z, t, propellerRest_) - p.y;
        propellerIn_ = std::clamp(under / propellerDepth, 0.0f, 1.0f);
    }
    if (submerged_ == 0 || (lateralDrag == 0.0f && yawDrag == 0.0f)) return;
    // Taken off the speeds themselves, as the body's own drag is, and implicitly (v / (1 + k dt)),
    // so a hull that grips hard stays steady at any step.
    const float wet = static_cast<float>(submerged_) / static_cast<float>(probes.size());
    const float dt = engine().time().fixedDeltaTime;
    // Across the hull, level: a heeled hull's side still faces the water sideways.
    const glm::vec3 right = transform().right();
    const glm::vec3 across = glm::length(glm::vec2(right.x, right.z)) > 1e-4f
                                 ? glm::normalize(glm::vec3(right.x, 0.0f, right.z))
                                 : glm::vec3(0.0f);
    auto share = [&](float rate) { return 1.0f - 1.0f / (1.0f + wet * rate * dt); };
    const glm::vec3 v = body_->velocity();
    body_->setVelocity(v - share(lateralDrag) * glm::dot(v, across) * across);
    const glm::vec3 w = body_->angularVelocity(), up = transform().up();
    const float yaw = glm::dot(w, up);
    float cut = std::abs(yaw) * share(yawDrag);
    // The keel holds as hard as the ship makes way: at berthing speeds the wheel is free.
    if (yawGrip > 0.0f) cut = std::min(cut, wet * yawGrip * glm::length(glm::vec2(v.x, v.z)) * dt);
    body_->setAngularVelocity(w - std::copysign(cut, yaw) * up);
}

} // namespace hp
