/*
 * Turns its object each frame to face the first entry of a target list.
 */
#include "game/camera/PointerScript.h"

#include "platform/runtime/Engine.h"

#include <algorithm>

namespace hp {

const ClassInfo& PointerScript::staticClass() {
    static const ClassInfo info = ClassBuilder<PointerScript>("PointerScript").field("_pos", &PointerScript::_pos);
    return info;
}

void PointerScript::RemovePos(Transform* hitPOS) {
    // Removes each entry that matches, duplicates included; passing null clears out the empty
    // references.
    std::erase_if(_pos, [hitPOS](const Ref<Transform>& t) { return t.get() == hitPOS; });
}

void PointerScript::update() {
    if (_pos.empty()) return;
    // An empty first reference leaves the arrow's direction unchanged; later entries are not
    // tried.
    if (const Transform* target = _pos.front().get()) transform().lookAt(target->position());
}

} // namespace hp
