// A sampled path: each sample sits on four vertices with the previous sample
// in the normal, the next in the tangent's xyz and its absolute index in the
// tangent's w; uv is the corner. Samples from "_FirstVisible" to "_From" are
// the past, drawn as a line "_LineWidth" pixels wide that ends at the object
// ("_FromPoint"); samples after "_From" up to "_LastVisible" are the future,
// drawn as round dots "_DotWidth" pixels across. The outer fifth of either
// tail fades out. Anything else collapses off screen.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 4) in vec2 a_UV;
uniform int _From;
uniform int _FirstVisible;
uniform int _LastVisible;
uniform vec4 _FromPoint;
uniform float _LineWidth;
uniform float _DotWidth;
uniform vec4 _LineColor;
uniform vec4 _DotColor;
out vec4 v_Color;
out vec2 v_Corner;
flat out float v_Dot;
vec2 ToScreen(vec4 clip, vec2 halfScreen) { return clip.xy / max(clip.w, 1e-6) * halfScreen; }
void Collapse() {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    v_Color = vec4(0.0);
    v_Corner = vec2(0.0);
    v_Dot = 0.0;
}
void main() {
    int index = int(floor(a_Tangent.w + 0.5));
    if (index < _FirstVisible || index > _LastVisible) {
        Collapse();
        return;
    }
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    vec4 point = SkyProject(a_Position);
    if (point.w <= 0.0) {
        Collapse();
        return;
    }
    v_Corner = a_UV;
    if (index > _From) {
        // The future: a dot on the sample.
        float tail = float(index - _From) / max(float(_LastVisible - _From), 1.0);
        v_Color = vec4(_DotColor.rgb, _DotColor.a * (1.0 - smoothstep(0.8, 1.0, tail)));
        v_Dot = 1.0;
        point.xy += a_UV * _DotWidth * 0.5 / halfScreen * point.w;
        gl_Position = point;
        return;
    }
    // The past: a strip half way to each neighbour; the newest sample reaches the object itself.
    bool last = index == _From;
    vec3 nextPosition = last ? _FromPoint.xyz : a_Tangent.xyz;
    vec4 prev = SkyProject(a_Normal), next = SkyProject(nextPosition);
    vec4 here = point;
    if (a_UV.x < 0.0 && index > _FirstVisible) here = mix(point, prev, 0.5);
    if (a_UV.x > 0.0) here = last ? next : mix(point, next, 0.5);
    vec2 along = ToScreen(next, halfScreen) - ToScreen(prev, halfScreen);
    if (prev.w <= 0.0 || next.w <= 0.0 || dot(along, along) < 1e-12) along = vec2(1.0, 0.0);
    if (here.w <= 0.0) here = point;
    here.xy += normalize(vec2(-along.y, along.x)) * a_UV.y * _LineWidth * 0.5 / halfScreen * here.w;
    float tail = float(_From - index) / max(float(_From - _FirstVisible), 1.0);
    v_Color = vec4(_LineColor.rgb, _LineColor.a * (1.0 - smoothstep(0.8, 1.0, tail)));
    v_Dot = 0.0;
    gl_Position = here;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Corner;
flat in float v_Dot;
out vec4 o_Color;
void main() {
    float r = v_Dot > 0.5 ? length(v_Corner) : abs(v_Corner.y);
    float edge = 1.0 - smoothstep(v_Dot > 0.5 ? 0.7 : 0.55, 1.0, r);
    if (edge <= 0.0) discard;
    o_Color = SkyNight(vec4(v_Color.rgb, v_Color.a * edge));
}
#endif
