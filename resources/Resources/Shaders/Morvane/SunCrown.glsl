// The Sun's crown: a glow hugging the rim, on a square in its node's xz plane
// that the surface stands in front of the disc, facing the eye. The rim lies
// at radius 1; inside, the glow fades out so the disc (or the Moon in front
// of it) shows; outside, a steep inner ring and a wider halo, as the inner
// corona falls off.
#include "Sky/SkyCommon"
#include "Sky/Occluder"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
out vec2 v_P;
out vec3 v_World;
void main() {
    v_P = a_Position.xz;
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    gl_Position = SkyProject(a_Position);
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
    float inside = smoothstep(0.97, 1.0, r);
    float glow = 0.85 * exp(-outside / 0.03) + 0.3 * exp(-outside / 0.16);
    float fade = 1.0 - smoothstep(1.5, 1.8, r);
    float a = clamp(inside * glow * fade * _Color.a * Unoccluded(v_World), 0.0, 1.0);
    o_Color = SkyNight(vec4(vec3(1.0, 0.94, 0.86) * _Color.rgb, a));
}
#endif
