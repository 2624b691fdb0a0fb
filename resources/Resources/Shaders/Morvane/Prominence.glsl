// A prominence: a glowing arch at the star's rim. Every vertex carries its
// own start delay and the item's duration (second uv); each vertex's
// brightness swells and ebbs over the duration after its delay, so an arch
// flickers and drifts rather than blinking as a whole. The arch rises to its
// full height over the first fifth of a cycle. "_DistanceFade" fades it as the
// star shrinks on screen. Seen against the disc ("_StarSphere": the star's
// centre and radius, "_CameraPosition", world) it fades out: prominences show
// beyond the limb.
#include "Sky/SkyCommon"
#include "Sky/Occluder"
#pragma multi_compile _ COLOR_POST_EFFECT_ON
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
layout(location = 5) in vec2 a_UV2;
uniform float _AnimTime;
uniform mat4 u_Model;
uniform vec4 _StarSphere;
uniform vec4 _CameraPosition;
out vec2 v_UV;
out float v_Life;
out float v_Limb;
out vec3 v_World;
void main() {
    float duration = max(a_UV2.y, 0.1);
    float phase = fract(max(_AnimTime + a_UV2.x, 0.0) / (duration * 2.0));
    // Seen alive for the first half of each double cycle, at rest for the other half.
    float life = clamp(phase * 2.0, 0.0, 1.0);
    v_Life = phase < 0.5 ? sin(3.14159265 * life) : 0.25 * sin(3.14159265 * (phase - 0.5) * 2.0);
    float rise = mix(0.6, 1.0, smoothstep(0.0, 0.2, life));
    vec3 p = vec3(a_Position.xy, a_Position.z * rise);
    v_UV = a_UV;
    vec3 world = (u_Model * vec4(p, 1.0)).xyz;
    v_World = world;
    vec3 toStar = _StarSphere.xyz - _CameraPosition.xyz;
    float distance = max(length(toStar), 1e-6);
    vec3 axis = toStar / distance;
    vec3 d = world - _CameraPosition.xyz;
    float along = max(dot(d, axis), 1e-6);
    float off = length(d - axis * along) / along;
    float limb = _StarSphere.w / distance;
    // In front of the disc: hidden; beyond the limb or with no star given: shown.
    v_Limb = _StarSphere.w > 0.0 ? smoothstep(0.98, 1.02, off / max(limb, 1e-9)) : 1.0;
    gl_Position = SkyProject(p);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in float v_Life;
in float v_Limb;
in vec3 v_World;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform float _DistanceFade;
out vec4 o_Color;
void main() {
    // Soft across the ribbon, thinning towards the feet where it meets the surface.
    float across = 1.0 - abs(v_UV.y * 2.0 - 1.0);
    float along = smoothstep(0.0, 0.12, v_UV.x) * smoothstep(1.0, 0.88, v_UV.x);
    float i = clamp(across * across * (0.4 + 0.6 * along) * max(v_Life, 0.0) * v_Limb * Unoccluded(v_World) * _DistanceFade, 0.0, 1.0);
    vec3 c = _Color.rgb * 10.0 * i;
#ifdef COLOR_POST_EFFECT_ON
    c = mix(c, _FadeColor.rgb * i, _FadeColor.a);
#endif
    o_Color = SkyNight(vec4(c, 0.0));
}
#endif
