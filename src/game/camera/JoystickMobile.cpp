/*
 * Moves a thumb stick's knob with the pointer and publishes its deflection in the static delta.
 * start records the rest position that dragging, release and the deflection are measured from.
 * delta is shared by all sticks, so the last one moved overwrites it.
 */
#include "game/camera/JoystickMobile.h"

#include "platform/ui/Gui.h"

#include <algorithm>

namespace hp {

const ClassInfo& JoystickMobile::staticClass() {
    static const ClassInfo info = ClassBuilder<JoystickMobile>("JoystickMobile")
                                      .field("MovementRange", &JoystickMobile::MovementRange)
                                      .field("axesToUse", &JoystickMobile::axesToUse);
    return info;
}

void JoystickMobile::onEnable() {
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    // Replaces the authored range at each enabling, in whole pixels: a width of 1080 gives 135.
    MovementRange = Gui::screenWidth() / 8;
}

void JoystickMobile::start() { m_StartPos = transform().position(); }

void JoystickMobile::onDrag(const PointerEvent& e) {
    auto offset = [this](float pointer, float rest) {
        const int d = static_cast<int>(pointer - rest); // truncates towards zero
        return std::clamp(d, -MovementRange, MovementRange);
    };
    // An axis not in use stays at rest, so its deflection is 0.
    const int dx = m_UseX ? offset(e.position.x, m_StartPos.x) : 0;
    const int dy = m_UseY ? offset(e.position.y, m_StartPos.y) : 0;
    transform().setPosition({m_StartPos.x + static_cast<float>(dx), m_StartPos.y + static_cast<float>(dy), m_StartPos.z});
    UpdateVirtualAxes(transform().position());
}

void JoystickMobile::onPointerUp(const PointerEvent&) {
    transform().setPosition(m_StartPos);
    // Passing the rest position brings the published deflection back to zero.
    UpdateVirtualAxes(m_StartPos);
}

void JoystickMobile::UpdateVirtualAxes(glm::vec3 value) {
    const auto range = static_cast<float>(MovementRange);
    // With a range of 135, a knob 54 pixels right of rest gives x = -54 / 135 = -0.4, and 54 above
    // gives y = 0.4.
    delta = {(m_StartPos.x - value.x) / range, (value.y - m_StartPos.y) / range};
}

} // namespace hp
