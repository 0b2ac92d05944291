/*
 * Collects placed meshes and merges them into one on request.
 */
#include "platform/render/Model.h"

#include <algorithm>

namespace hp {

Model& Model::add(std::shared_ptr<const Mesh> mesh, const glm::mat4& local, int materialSlot) {
    parts_.push_back({std::move(mesh), local, materialSlot});
    return *this;
}

int Model::slotCount() const {
    int n = 0;
    // Slots 0 and 2 give 3, counting the unused slot 1; no parts give 0.
    for (const Part& p : parts_)
        n = std::max(n, p.materialSlot + 1);
    return n;
}

Mesh Model::bake(int slot) const {
    Mesh out;
    // Any negative slot takes every part; parts without a mesh are skipped.
    for (const Part& p : parts_)
        if (p.mesh && (slot < 0 || p.materialSlot == slot)) out.append(*p.mesh, p.local);
    return out;
}

} // namespace hp
