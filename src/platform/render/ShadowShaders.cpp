#include "platform/render/GlShaders.h"

namespace hp::glsl {

// Only the placement of each instance: the caster pass writes depth and nothing else.
const char* const kShadowCasterVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0));
}
)GLSL";

const char* const kShadowCasterFragment = R"GLSL(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)GLSL";

} // namespace hp::glsl
