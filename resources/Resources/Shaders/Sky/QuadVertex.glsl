// The vertex stage of the sky's textured quads: each carries its own "mvp1"
// and hands its texture coordinates on as v_UV.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = SkyProjectOwn(a_Position);
}
#endif
