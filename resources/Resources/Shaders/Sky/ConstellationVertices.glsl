// The stars of a constellation figure as screen-facing quads: the normal holds
// the corner times the star's size factor (xy) and its light-up time (z), uv its
// cell of the colour atlas. While the figure is selected ("_AnimationTime" > 0)
// each star swells from "_BaseScale" to "_SelectedScale" pixels when the walk
// reaches it; in the close view ("_MinStar" 0) a star shows only once reached.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform float _BaseScale;
uniform float _SelectedScale;
uniform float _MinStar;
uniform float _AnimationTime;
uniform vec4 _Color;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_Corner;
void main() {
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    float lightUp = a_Normal.z;
    // The walk reaches this star over the step before its light-up time.
    float reached = _AnimationTime > 0.0 ? smoothstep(lightUp * 0.6, lightUp, _AnimationTime) : 0.0;
    float size = mix(_BaseScale, _SelectedScale, reached);
    vec4 clip = SkyProjectOwn(a_Position);
    vec2 corner = sign(a_Normal.xy);
    clip.xy += a_Normal.xy * size * 0.5 / halfScreen * clip.w;
    v_Color = _Color * max(_MinStar, reached);
    v_UV = a_UV;
    v_Corner = corner;
    // Drawn without depth: a figure deeper than the camera's range still shows.
    clip.z = 0.5 * clip.w;
    gl_Position = clip.w > 0.0 ? clip : vec4(2.0, 2.0, 2.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Corner;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    o_Color = SkyNight(texture(_MainTex, v_UV) * v_Color);
}
#endif
