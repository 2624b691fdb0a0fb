// The sleigh: _Color lit by a light from _LightDir (model space, w unused),
// half ambient so its shadowed side still reads against the night. In the sky
// it is drawn with its own "mvp1", as it flies far beyond the sky camera's
// depth range.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
out vec3 v_Normal;
void main() {
    v_Normal = a_Normal;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
uniform vec4 _Color;
uniform vec4 _LightDir;
out vec4 o_Color;
void main() {
    float lit = 0.5 + 0.5 * max(dot(normalize(v_Normal), normalize(_LightDir.xyz)), 0.0);
    o_Color = SkyNight(vec4(_Color.rgb * lit, _Color.a));
}
#endif
