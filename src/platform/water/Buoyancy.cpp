#include "water/Buoyancy.h"

#include "runtime/Engine.h"
#include "water/OceanSurface.h"

namespace hp {

const ClassInfo& Buoyancy::staticClass() {
    static const ClassInfo info = ClassBuilder<Buoyancy>("Buoyancy")
                                      .field("probes", &Buoyancy::probes)
                                      .field("strength", &Buoyancy::strength)
                                      .field("maxDepth", &Buoyancy::maxDepth)
                                      .field("damping", &Buoyancy::damping)
                                      .check(&Buoyancy::check);
    return info;
}

std::string Buoyancy::check() const {
    if (!gameObject().getComponent<Rigidbody>()) return "needs a Rigidbody on the same object";
    if (probes.empty()) return "needs at least one probe";
    return {};
}

void Buoyancy::start() { body_ = gameObject().getComponent<Rigidbody>(); }

void Buoyancy::fixedUpdate() {
    const OceanSurface* sea = OceanSurface::active();
    if (!body_ || !sea) return;
    BuoyancyModel model;
    model.strength = strength;
    model.maxDepth = maxDepth;
    model.damping = damping;
    const Ocean& ocean = sea->ocean();
    const float t = static_cast<float>(engine().time().time);
    const Transform& tf = transform();
    submerged_ = 0;
    for (const glm::vec3& local : probes) {
        const glm::vec3 p = tf.transformPoint(local);
        const float f = model.probeForce(ocean, p, body_->pointVelocity(p).y, t);
        if (f == 0.0f) continue;
        ++submerged_;
        body_->addForceAtPosition({0.0f, f, 0.0f}, p);
    }
}

} // namespace hp
