// A lit globe: day side from "_MainTex" by the Sun's direction ("_LightDir", in
// the globe's own space), the night side's lights from "_NightTex", relief from
// "_BumpTex" (a normal map: red east, green north, the default flat) scaled by
// "_BumpIntensity", and a floor of "_ShadowIntensity".x
// so the dark side of a small body never vanishes. With EARTH_SHADOW the
// Earth's umbra and penumbra darken the globe: "_EarthShadowPoint" is the shadow
// axis at the body's distance and "_EarthShadowAxis" its direction, both in
// scene space, the sizes in scene units ("_UmbraK" = 0.6 / umbra,
// "_PenumbraK" = 0.4 / (penumbra - umbra)). With CLOUDS the brighter part of
// "_CloudsTex" (drifting by its offset) covers the ground and its city lights.
// With RING_SHADOW a ringed planet's rings shade it: "shadowMatrix" takes a
// globe point to where its ray to the Sun crosses the ring plane, the rings'
// outer circle there being the unit disc; "shadowValues" = (inner edge over
// outer edge k, 1 / (1 - k), ...) turns that radius into the profile's u, and
// "shadowTexture"'s alpha is the rings' opacity along u. NO_BUMP_MAP and
// NO_NIGHT_MAP leave out the samples of a body that has no such map: the
// defaults they would read (flat, black) change nothing that shows.
#include "Sky/SkyCommon"
#pragma multi_compile _ COLOR_POST_EFFECT_ON
#pragma multi_compile _ EARTH_SHADOW
#pragma multi_compile _ CLOUDS
#pragma multi_compile _ RING_SHADOW
#pragma multi_compile _ NO_BUMP_MAP
#pragma multi_compile _ NO_NIGHT_MAP
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_Model;
out vec3 v_Normal;
out vec2 v_UV;
out vec3 v_World;
out vec3 v_Local;
void main() {
    v_Normal = a_Normal;
    v_Local = a_Position;
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    v_UV = a_UV;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
in vec2 v_UV;
in vec3 v_World;
in vec3 v_Local;
uniform mat4 u_Model;
uniform sampler2D _MainTex;
uniform sampler2D _NightTex;
uniform sampler2D _BumpTex;
uniform sampler2D _CloudsTex;
uniform float _BumpIntensity;
uniform vec4 _CloudsTex_ST;
// The outer part of an opened interior turns while its maps scroll back by
// "_MainTex"'s offset (taken only where "_OffsetFactor" is 1), so the ground stays.
uniform vec4 _MainTex_ST;
uniform float _OffsetFactor;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _ShadowIntensity;
uniform vec4 _FadeColor;
uniform vec4 _EarthShadowPoint;
uniform vec4 _EarthShadowAxis;
uniform float _Umbra;
uniform float _UmbraK;
uniform float _PenumbraK;
uniform mat4 shadowMatrix;
uniform vec4 shadowValues;
uniform sampler2D shadowTexture;
// The daylight sky's opacity (0 at night), set by the sky dome.
uniform float _SkyDayAlpha;
out vec4 o_Color;
// Light left by the Earth's shadow: a faint red glow deep in the umbra (the
// sunlight the Earth's air bends in), then the penumbra's rise to full light.
vec3 EarthShadow(vec3 world) {
#ifdef EARTH_SHADOW
    vec3 a = normalize(_EarthShadowAxis.xyz);
    vec3 r = world - _EarthShadowPoint.xyz;
    float d = length(r - a * dot(r, a));
    float inUmbra = clamp(d * _UmbraK / 0.6, 0.0, 1.0);                  // 0 on the axis, 1 at the edge
    float outward = clamp((d - _Umbra) * _PenumbraK / 0.4, 0.0, 1.0);    // across the penumbra
    vec3 glow = vec3(1.0, 0.45, 0.3) * (0.02 + 0.04 * inUmbra);
    return mix(glow, vec3(1.0), outward);
#else
    return vec3(1.0);
#endif
}
// Light left by the rings: only on the hemisphere away from the Sun's side of
// the ring plane, where the ray to the Sun meets the rings between their edges.
float RingShadow(vec3 local) {
#ifdef RING_SHADOW
    if (local.y * _LightDir.y >= 0.0) return 1.0;
    vec4 s = shadowMatrix * vec4(local, 1.0);
    float u = (length(s.xy) - shadowValues.x) * shadowValues.y;
    if (u < 0.0 || u > 1.0) return 1.0;
    return 1.0 - 0.9 * texture(shadowTexture, vec2(u, 0.5)).a;
#else
    return 1.0;
#endif
}
void main() {
    vec3 local = GlobeSurfacePoint(v_Local);
    vec3 world = GlobeCapDrawn() ? (u_Model * vec4(local, 1.0)).xyz : v_World;
    vec3 n = GlobeCapDrawn() ? local : normalize(v_Normal);
    vec2 g = GlobeCoordinates(local, v_UV);
    // The relief map's red and green tilt the normal east and north; blue is
    // its height above the ground plane. Longitude grows towards +x from -z.
    vec4 st = vec4(1.0, 1.0, _MainTex_ST.zw * _OffsetFactor);
#ifdef NO_BUMP_MAP
    vec3 tilt = vec3(0.0, 0.0, 1.0);
#else
    vec3 tilt = GlobeTexture(_BumpTex, g, st).rgb * 2.0 - 1.0;
#endif
    vec3 east = normalize(vec3(-n.z, 0.0, n.x) + vec3(1e-5, 0.0, 0.0));
    vec3 north = cross(east, n);
    n = normalize(n * max(tilt.z, 0.05) + (east * tilt.x + north * tilt.y) * _BumpIntensity);
    float lit = dot(n, normalize(_LightDir.xyz));
    float day = smoothstep(-0.05, 0.15, lit);
    vec3 albedo = GlobeTexture(_MainTex, g, st).rgb;
#ifdef NO_NIGHT_MAP
    vec3 night = vec3(0.0);
#else
    vec3 night = GlobeTexture(_NightTex, g, st).rgb * (1.0 - day);
#endif
#ifdef CLOUDS
    float cover = smoothstep(0.3, 0.9, GlobeTexture(_CloudsTex, g, _CloudsTex_ST).r);
    albedo = mix(albedo, vec3(0.95), cover);
    night *= 1.0 - cover;
#endif
    vec3 c = albedo * max(lit, 0.0) * EarthShadow(world) * RingShadow(local) + night + albedo * _ShadowIntensity.x * 0.15;
    vec4 outc = vec4(c, 1.0) * _Color;
#ifdef COLOR_POST_EFFECT_ON
    outc.rgb = mix(outc.rgb, _FadeColor.rgb, _FadeColor.a);
#endif
    o_Color = SkyNight(outc);
    // Premultiplied over the sky: opaque at night, by day the unlit side lets
    // the blue through, as the sky's light adds to the disc's.
    float shine = clamp(max(o_Color.r, max(o_Color.g, o_Color.b)) * 1.5, 0.0, 1.0);
    o_Color.a = mix(1.0, shine, SkySeeThrough(_SkyDayAlpha));
}
#endif
