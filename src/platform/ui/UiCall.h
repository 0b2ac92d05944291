#pragma once
// One authored call of an interface event: a method by name on an object of the scene, with an
// optional fixed argument. Scene files write it as
//     { "target": "HUD/Canvas", "method": "OnButtonClick", "argument": "pHOME" }
// A call without "argument" passes the event's own value (a slider's new value) or nothing.
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class GameObject;
class LoadContext;

struct UiCall {
    Ref<GameObject> target;
    std::string method;
    ArgKind argumentKind = ArgKind::None; ///< None: no fixed argument
    float number = 0.0f;
    bool flag = false;
    std::string text;

    /// Calls `method` on every component of the target that has it (see callMethod). `dynamic`
    /// is used when no fixed argument was authored. `owner` names the widget in log lines.
    void invoke(const GameObject& owner, const MethodArg& dynamic) const;
    MethodArg fixedArgument() const;
};

/// Scene-file codec: the keys above; "target" and "method" are required.
void decodeValue(const Json& j, UiCall& out, LoadContext& ctx);

} // namespace hp
