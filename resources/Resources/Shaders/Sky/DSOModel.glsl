// A galaxy or globular cluster as a point cloud: four vertices per point share
// its position and carry their corner in uv; the point is "_Scale" pixels times
// its own size (normal.x), never below "_MinScale", and its brightness is the
// vertex colour. "_Rotation" turns the cloud's own glow direction with the view.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform float _Scale;
uniform float _MinScale;
uniform mat4 _Rotation;
// About how many points of a cloud cover a pixel of a model one point wide, inverted.
const float kOverlap = 0.0004;
out vec4 v_Color;
out vec2 v_Corner;
vec2 Screen(vec4 clip, vec2 halfScreen) { return clip.xy / max(clip.w, 1e-6) * halfScreen; }
void main() {
    vec4 clip = SkyProjectOwn(a_Position);
    float radius = max(_Scale * abs(a_Normal.x), _MinScale);
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    // The model's own radius on screen, from its unit axes in the disc plane.
    vec2 centre = Screen(SkyProjectOwn(vec3(0.0)), halfScreen);
    float model = max(length(Screen(SkyProjectOwn(vec3(1.0, 0.0, 0.0)), halfScreen) - centre),
                      length(Screen(SkyProjectOwn(vec3(0.0, 0.0, 1.0)), halfScreen) - centre));
    // Thousands of points overlap: the more of them share a pixel (large points on a small
    // model), the fainter each, so the cloud keeps one brightness as the view zooms.
    float share = clamp(kOverlap * model * model / (radius * radius), 0.0, 1.0);
    clip.xy += a_UV * radius / halfScreen * clip.w;
    v_Color = vec4(a_Color.rgb, a_Color.a * share);
    v_Corner = a_UV;
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Corner;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float fall = clamp(1.0 - dot(v_Corner, v_Corner), 0.0, 1.0);
    o_Color = SkyNight(vec4(v_Color.rgb * _Color.rgb, v_Color.a * _Color.a * fall * fall));
}
#endif
