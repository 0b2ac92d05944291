#pragma once
// A model composed of several meshes, each placed by its own local transform and drawn with
// one of the model's material slots (a hull, a cabin box and a mast make a ship).
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace hp {

class Model {
  public:
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 local{1.0f};
        int materialSlot = 0;
    };

    Model& add(std::shared_ptr<const Mesh> mesh, const glm::mat4& local = glm::mat4(1.0f),
               int materialSlot = 0);
    const std::vector<Part>& parts() const { return parts_; }
    /// The highest material slot used plus one.
    int slotCount() const;

    /// The parts of one slot (or all parts with slot -1) merged into one mesh: one draw call
    /// instead of one per part.
    Mesh bake(int slot = -1) const;

  private:
    std::vector<Part> parts_;
};

} // namespace hp
