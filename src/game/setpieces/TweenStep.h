#pragma once
// One tween of a set piece as level data: which kind, the end values (NaN keeps a coordinate or
// angle as it is), time, delay and curve. The set pieces list their actions as tables of these.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <limits>

namespace hp {

struct TweenStep {
    static constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

    enum class Kind { Move, Rotate } kind;
    glm::vec3 to;               ///< world position, or world Euler angles in degrees
    float time;                 ///< seconds
    float delay = 0.0f;         ///< seconds
    const char* ease = nullptr; ///< null: the facility's default (exponential ease-out)

    /// Starts the tween on `object`.
    void play(GameObject& object) const;
};

/// A row of a set piece's action table: the authored object and its tween.
template <class T> struct TweenRow {
    Ref<GameObject> T::*object;
    TweenStep step;
};

/// Plays the rows in order; an object gone since the load is skipped.
template <class T, std::size_t N> void playRows(const T& self, const TweenRow<T> (&rows)[N]) {
    for (const TweenRow<T>& row : rows)
        if (GameObject* o = (self.*row.object).get()) row.step.play(*o);
}

/// The active object of that name in the scene; a missing one is logged once, naming `owner`.
/// The show-and-hide pieces look every object up first: hidden, it could no longer be found.
GameObject* findShown(const Component& owner, const char* className, const char* name);

/// Shows or hides an object found at start; a missing one was reported then.
inline void setShown(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

/// The volumes of the scripted set pieces answer only to the bow of the player's ship.
inline bool isFrontWheel(const GameObject& other) {
    return other.compareTag("Frontwheel");
}

} // namespace hp
