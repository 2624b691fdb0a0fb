// A planet's rings: the radial profile "_MainTex" (u from the inner to the outer
// edge) on both faces. The face the Sun lights ("_LightDir" against the ring's
// north normal "_RingNormal", y up in the ring's own space) is brighter; the
// unlit face lets a little light through. The north face is warmer than the
// south one. The profile maps are dim (about half grey): lifted so that a lit
// ring stands about as bright as the globe beside it. Where the ray from a
// ring point to the Sun passes through the globe (radius 1 in this space,
// "_Flattening" its polar over its equatorial radius) the ring lies in the
// planet's shadow.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
out vec2 v_UV;
out vec3 v_Local;
void main() {
    v_UV = a_UV;
    v_Local = a_Position;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in vec3 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _RingNormal;
uniform float _Flattening;
out vec4 o_Color;
// 0 in the globe's shadow, 1 in sunlight, with a narrow soft edge. In the
// space where the globe is the unit sphere the ray's nearest approach to the
// centre decides, for a globe lying sunwards of the point.
float GlobeShadow() {
    vec3 scale = vec3(1.0, 1.0 / max(_Flattening, 0.1), 1.0);
    vec3 p = v_Local * scale;
    vec3 d = normalize(normalize(_LightDir.xyz) * scale);
    float along = dot(p, d);
    if (along >= 0.0) return 1.0;
    float miss = length(p - along * d);
    return smoothstep(0.985, 1.015, miss);
}
void main() {
    vec4 profile = texture(_MainTex, vec2(v_UV.x, 0.5));
    float sunSide = dot(normalize(_LightDir.xyz), normalize(_RingNormal.xyz));
    bool north = gl_FrontFacing;
    bool lit = north == (sunSide > 0.0);
    float light = (lit ? 0.9 + 0.9 * abs(sunSide) : 0.35) * mix(0.03, 1.0, GlobeShadow());
    vec3 tint = north ? vec3(1.0, 0.92, 0.8) : vec3(0.8, 0.88, 1.0);
    o_Color = SkyNight(vec4(min(profile.rgb * tint * light, vec3(1.0)), profile.a) * _Color);
}
#endif
