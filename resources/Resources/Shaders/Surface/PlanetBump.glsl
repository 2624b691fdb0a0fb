// One tile of the high-resolution globe: its part of "_MainTex" (by the
// tile's texture scale and offset), relief from "_BumpTex" (a normal map: red
// east, green north), lit by "_SunDirection", the light's direction in the
// globe's space packed as (0.5 - x/2, 0.5 - y/2, 0.5 + z/2). The whole globe
// shares the body's matrix "mvp1_global", colour "_ColorHD" and shadow
// "_ShadowIntensityHD" (x the unlit side's share of the day side's light, y
// the rest), so a tile needs nothing of its own but its images
// (the engine's matrix stands in while the sky projects in low quality).
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform mat4 mvp1_global;
// The HD surface tells whether its matrix is in use (tiles carry no flag of their own).
uniform float _ProjectionQualityHD;
out vec3 v_Normal;
out vec2 v_UV;
void main() {
    v_Normal = a_Normal;
    v_UV = a_UV;
    gl_Position = (_ProjectionQualityHD > 0.5 ? mvp1_global : u_MVP) * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _BumpTex;
uniform vec4 _MainTex_ST;
uniform vec4 _BumpTex_ST;
uniform vec4 _SunDirection;
uniform vec4 _ColorHD;
uniform vec4 _ShadowIntensityHD;
uniform float _SkyDayAlpha;
out vec4 o_Color;
void main() {
    vec3 n = normalize(v_Normal);
    vec3 tilt = texture(_BumpTex, v_UV * _BumpTex_ST.xy + _BumpTex_ST.zw).rgb * 2.0 - 1.0;
    vec3 east = normalize(vec3(-n.z, 0.0, n.x) + vec3(1e-5, 0.0, 0.0));
    vec3 north = cross(east, n);
    n = normalize(n * max(tilt.z, 0.05) + east * tilt.x + north * tilt.y);
    vec3 light = normalize(vec3(1.0 - 2.0 * _SunDirection.x, 1.0 - 2.0 * _SunDirection.y, 2.0 * _SunDirection.z - 1.0));
    float lit = max(dot(n, light), 0.0);
    vec3 albedo = texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw).rgb;
    // The shadow floor lights the unlit side, so a feature there can still be read; full day is 1.
    vec3 c = albedo * (_ShadowIntensityHD.x + _ShadowIntensityHD.y * lit);
    // Premultiplied, as the body's own globe: by day the unlit side lets the blue sky through.
    o_Color = SkyNight(vec4(c, 1.0) * _ColorHD);
    float shine = clamp(max(o_Color.r, max(o_Color.g, o_Color.b)) * 1.5, 0.0, 1.0);
    o_Color.a = _ColorHD.a * mix(1.0, shine, SkySeeThrough(_SkyDayAlpha));
}
#endif
