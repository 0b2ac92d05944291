/*
 * Forwards static calls from game code to the input system of the current engine, looked up afresh
 * on each call, so nothing here goes stale when the engine changes.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/runtime/Engine.h"

namespace hp {

InputSystem& Input::system() {
    if (Engine* e = Engine::currentOrNull())
        if (InputSystem* s = e->subsystem<InputSystem>()) return *s;
    // Also serves an engine that has no input subsystem. It is made on first need and lives to the
    // end of the program, so axes written to it stay there and do not pass to a later engine's
    // system.
    static InputSystem idle;
    return idle;
}

float Input::getAxis(std::string_view name) {
    return system().axis(name);
}
void Input::setAxis(std::string_view name, float value) {
    system().setAxis(name, value);
}
int Input::touchCount() {
    return system().touchCount();
}
const Touch& Input::getTouch(int index) {
    return system().touch(index);
}
glm::vec2 Input::mousePosition() {
    return system().mousePosition();
}
bool Input::getMouseButton(int button) {
    return system().mouseButton(button);
}
bool Input::getMouseButtonDown(int button) {
    return system().mouseButtonDown(button);
}
bool Input::getMouseButtonUp(int button) {
    return system().mouseButtonUp(button);
}
bool Input::getKey(Key key) {
    return system().key(key);
}
bool Input::getKeyDown(Key key) {
    return system().keyDown(key);
}
bool Input::getKeyUp(Key key) {
    return system().keyUp(key);
}
glm::vec3 Input::acceleration() {
    return system().acceleration();
}

} // namespace hp
