// The faint stars round a figure for its close view: screen-facing quads whose
// uv is the corner times the star's size; "_Scale" turns sizes into pixels.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
uniform float _Scale;
out vec2 v_Corner;
void main() {
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    vec4 clip = SkyProjectOwn(a_Position);
    clip.xy += a_UV * _Scale * 0.25 / halfScreen * clip.w;
    v_Corner = sign(a_UV);
    // Drawn without depth: a figure deeper than the camera's range still shows.
    clip.z = 0.5 * clip.w;
    gl_Position = clip.w > 0.0 ? clip : vec4(2.0, 2.0, 2.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_Corner;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float r2 = dot(v_Corner, v_Corner);
    o_Color = SkyNight(vec4(_Color.rgb, _Color.a * exp(-4.0 * r2)));
}
#endif
