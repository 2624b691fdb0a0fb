// A satellite's model: "_Color" lit by the Sun from "_LightDir" (model space,
// w unused), with a little ambient so the side away from the Sun still reads;
// drawn with the layer's own double-built "mvp1", as the satellite stands far
// from the scene's single-precision origin.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
out vec3 v_Normal;
void main() {
    v_Normal = a_Normal;
    gl_Position = SkyProjectOwn(a_Position);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
uniform vec4 _Color;
uniform vec4 _LightDir;
out vec4 o_Color;
void main() {
    float lit = 0.2 + 0.8 * max(dot(normalize(v_Normal), normalize(_LightDir.xyz)), 0.0);
    o_Color = SkyNight(vec4(_Color.rgb * lit, _Color.a));
}
#endif
