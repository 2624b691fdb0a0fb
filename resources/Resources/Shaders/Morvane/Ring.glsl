// A planet's rings: the radial profile "_MainTex" (u from the inner to the outer
// edge) on both faces. The face the Sun lights ("_LightDir" against the ring's
// north normal "_RingNormal", y up in the ring's own space) is brighter; the
// unlit face lets a little light through. The north face is warmer than the
// south one. The profile maps are dim (about half grey): lifted so that a lit
// ring stands about as bright as the globe beside it.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _RingNormal;
out vec4 o_Color;
void main() {
    vec4 profile = texture(_MainTex, vec2(v_UV.x, 0.5));
    float sunSide = dot(normalize(_LightDir.xyz), normalize(_RingNormal.xyz));
    bool north = gl_FrontFacing;
    bool lit = north == (sunSide > 0.0);
    float light = (lit ? 0.9 + 0.9 * abs(sunSide) : 0.35);
    vec3 tint = north ? vec3(1.0, 0.92, 0.8) : vec3(0.8, 0.88, 1.0);
    o_Color = SkyNight(vec4(min(profile.rgb * tint * light, vec3(1.0)), profile.a) * _Color);
}
#endif
