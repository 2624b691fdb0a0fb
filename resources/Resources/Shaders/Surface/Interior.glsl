// The cut faces of a globe opened to show its layers: "_MainTex" is a strip of
// layer colours read by the distance from the centre (u), lit softly by
// "_LightDir" (in the globe's own space) so the faces keep their colours when
// the light comes from behind the viewer.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
out vec3 v_Normal;
out vec2 v_UV;
void main() {
    v_Normal = a_Normal;
    v_UV = a_UV;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LightDir;
out vec4 o_Color;
void main() {
    float lit = 0.55 + 0.45 * max(dot(normalize(v_Normal), normalize(_LightDir.xyz)), 0.0);
    vec4 c = vec4(texture(_MainTex, vec2(v_UV.x, 0.5)).rgb * lit, 1.0) * _Color;
    o_Color = SkyNight(vec4(c.rgb * c.a, c.a));
}
#endif
