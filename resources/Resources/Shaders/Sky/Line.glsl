// A screen-space line: each point sits on four vertices with the previous point
// in the normal and the next one in the tangent's xyz. A point's quad reaches
// half way to its neighbours (uv.x -1 towards the previous, +1 towards the next
// point), so neighbouring quads meet; uv.y (-1 or 1) says which side of the line
// a vertex goes, "_LineWidth" pixels apart.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform float _LineWidth;
out vec4 v_Color;
vec2 ToScreen(vec4 clip, vec2 halfScreen) { return clip.xy / max(clip.w, 1e-6) * halfScreen; }
void main() {
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    vec4 point = SkyProject(a_Position), prev = SkyProject(a_Normal), next = SkyProject(a_Tangent.xyz);
    // The end of an open line stops at its point (its neighbour there is a mirror image).
    bool end = (a_UV.x < 0.0 && a_Tangent.w > 0.5) || (a_UV.x > 0.0 && a_Tangent.w < -0.5);
    vec4 here = end ? point : mix(point, a_UV.x < 0.0 ? prev : next, 0.5);
    vec2 along = ToScreen(next, halfScreen) - ToScreen(prev, halfScreen);
    // Behind the camera the neighbours give no direction: keep the line's last good one.
    if (prev.w <= 0.0 || next.w <= 0.0 || dot(along, along) < 1e-12) along = vec2(1.0, 0.0);
    vec2 side = normalize(vec2(-along.y, along.x)) * a_UV.y * _LineWidth * 0.5;
    here.xy += side / halfScreen * here.w;
    v_Color = a_Color;
    gl_Position = here;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = SkyNight(v_Color * _Color); }
#endif
