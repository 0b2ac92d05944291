#pragma once
// An on-screen thumb stick: its element follows the finger within a square around its rest
// position and publishes the deflection, -1 .. 1 per axis, in the shared `delta`. Nothing in the
// game steers by it; scenes may carry it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/PointerHandler.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hp {

enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

template <> struct EnumNames<AxisOption> {
    static constexpr std::array names{"Both", "OnlyHorizontal", "OnlyVertical"};
};

class JoystickMobile : public Behaviour, public PointerHandler {
    HP_CLASS(JoystickMobile)
  public:
    int MovementRange = 100; ///< pixels per axis; a eighth of the screen's width once active
    AxisOption axesToUse = AxisOption::Both;
    glm::vec3 m_StartPos{0.0f}; ///< the knob's rest position, screen pixels
    bool m_UseX = false, m_UseY = false;

    /// The deflection of the last moved stick: x is negative right of rest, y positive above it.
    static inline glm::vec2 delta{0.0f};

    void UpdateVirtualAxes(glm::vec3 value);

    void onEnable() override;
    void start() override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

} // namespace hp
