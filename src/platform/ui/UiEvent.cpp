#include "platform/ui/UiEvent.h"

namespace hp {

void UiEvent::invoke(const GameObject& owner, const MethodArg& dynamic, float value) const {
    // Index loops: a handler may add listeners or reload the scene.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        calls_[i].invoke(owner, dynamic);
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i](value);
}

void decodeValue(const Json& j, UiEvent& out, LoadContext& ctx) {
    decodeValue(j, out.calls_, ctx);
}

} // namespace hp
