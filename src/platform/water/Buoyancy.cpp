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

void Buoyancy::start() {
    body_ = gameObject().getComponent<Rigidbody>();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    rest_.clear();
    for (const glm::vec3& local : probes) {
        const glm::vec3 p(toWorld * glm::vec4(local, 1.0f));
        rest_.push_back({{p.x, p.z}, {0.0f, 0.0f}});
    }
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
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const glm::vec3 p(toWorld * glm::vec4(probes[i], 1.0f));
        const float f = model.probeForce(ocean, p, body_->pointVelocity(p).y, t, rest_[i]);
        if (f == 0.0f) continue;
        ++submerged_;
        body_->addForceAtPosition({0.0f, f, 0.0f}, p);
    }
}

} // namespace hp
