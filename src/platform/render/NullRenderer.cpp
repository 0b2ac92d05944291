/*
 * Creates the renderer that draws nothing, owned by the caller.
 */
#include "platform/render/NullRenderer.h"

namespace hp {

std::unique_ptr<Renderer> makeNullRenderer() {
    return std::make_unique<NullRenderer>();
}

} // namespace hp
