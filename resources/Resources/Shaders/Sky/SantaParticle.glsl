// Sleigh trail particles: soft round dots in the particle's vertex colour, added
// to the sky; drawn like the sleigh (its own "mvp1" in the sky).
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    float r = length(v_UV - vec2(0.5)) * 2.0;
    float glow = clamp(1.0 - r, 0.0, 1.0);
    o_Color = SkyNight(vec4(v_Color.rgb, v_Color.a * glow * glow));
}
#endif
