// The Sun's crown: a glow hugging the rim, on a square in its node's xz plane
// that the surface stands in front of the disc, facing the eye. The rim lies
// at radius 1; inside, the glow fades out so the disc (or the Moon in front
// of it) shows; outside, a steep inner ring and a wider halo, as the inner
// corona falls off. With STAR_CLOSEUP it is a star's glow in the object
// close-up: near the eye, in the camera's own matrix, softer and wider, in
// the star's colour, and nothing stands before it.
#include "Sky/SkyCommon"
#include "Sky/Occluder"
#pragma multi_compile _ STAR_CLOSEUP
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
out vec2 v_P;
out vec3 v_World;
void main() {
    v_P = a_Position.xz;
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
#ifdef STAR_CLOSEUP
    gl_Position = u_MVP * vec4(a_Position, 1.0);
#else
    gl_Position = SkyProject(a_Position);
#endif
}
#endif
#ifdef FRAGMENT
in vec2 v_P;
in vec3 v_World;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float r = length(v_P);
    float outside = max(r, 1.0) - 1.0;
#ifdef STAR_CLOSEUP
    // Below the limb's own light at the rim, so the disc runs into its glow without a ring.
    float inside = smoothstep(0.98, 1.0, r);
    float glow = 0.18 * exp(-outside / 0.05) + 0.26 * exp(-outside / 0.4);
    float fade = 1.0 - smoothstep(1.6, 2.4, r);
    float a = clamp(inside * glow * fade * _Color.a, 0.0, 1.0);
    o_Color = SkyNight(vec4(_Color.rgb, a));
#else
    float inside = smoothstep(0.97, 1.0, r);
    float glow = 0.85 * exp(-outside / 0.03) + 0.3 * exp(-outside / 0.16);
    float fade = 1.0 - smoothstep(1.5, 1.8, r);
    float a = clamp(inside * glow * fade * _Color.a * Unoccluded(v_World), 0.0, 1.0);
    o_Color = SkyNight(vec4(vec3(1.0, 0.94, 0.86) * _Color.rgb, a));
#endif
}
#endif
