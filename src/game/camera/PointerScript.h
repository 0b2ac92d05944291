#pragma once
// A direction arrow that keeps turning towards the first of its targets.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

#include <vector>

namespace hp {

class PointerScript : public Behaviour {
    HP_CLASS(PointerScript)
  public:
    std::vector<Ref<Transform>> _pos; ///< targets, the first is pointed at

    /// Drops a target (one that was reached, say) so the arrow turns to the next.
    void RemovePos(Transform* hitPOS);

    void update() override;
};

} // namespace hp
