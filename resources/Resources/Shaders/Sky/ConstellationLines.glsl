// The lines of a constellation figure: each quad carries both ends (position
// and normal) and both light-up times (uv2); uv.x says which end a vertex
// belongs to, uv.y which side. The line leaves a gap of "_StarOffset" pixels
// round each star. While the figure
// is selected each line grows from its earlier star to the later one as the
// walk passes, "_SelectedWidth" wide; otherwise it is "_BaseWidth" wide. In the
// close view ("_InfoFade" 0) the far side of the figure dims.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
layout(location = 5) in vec2 a_UV2;
uniform float _BaseWidth;
uniform float _SelectedWidth;
uniform float _StarOffset;
uniform vec4 _CameraDir;
uniform vec4 _Center;
uniform float _Radius;
uniform float _InfoFade;
uniform float _Alpha;
uniform float _VisibilityTime;
uniform float _SelectionTime;
uniform vec4 _Color;
out vec4 v_Color;
out float v_Side;
void main() {
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    vec4 a = SkyProjectOwn(a_Position), b = SkyProjectOwn(a_Normal);
    if (a.w <= 0.0 || b.w <= 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        v_Color = vec4(0.0);
        v_Side = 0.0;
        return;
    }
    vec2 sa = a.xy / a.w * halfScreen, sb = b.xy / b.w * halfScreen;
    float span = distance(sa, sb);
    vec2 along = span > 1e-4 ? (sb - sa) / span : vec2(1.0, 0.0);
    float gap = min(_StarOffset, span * 0.5);
    vec2 start = sa + along * gap, stop = sb - along * gap;
    bool selected = _SelectionTime > 0.0;
    // The walk draws the line from the earlier star towards the later one.
    float grown = selected ? clamp((_SelectionTime - a_UV2.x) / max(a_UV2.y - a_UV2.x, 1e-3), 0.0, 1.0) : 1.0;
    stop = mix(start, stop, grown);
    float width = selected ? _SelectedWidth : _BaseWidth;
    vec2 here = a_UV.x < 0.0 ? start : stop;
    here += vec2(-along.y, along.x) * a_UV.y * width * 0.5;
    // The far half of the figure dims as the close view opens.
    vec3 point = a_UV.x < 0.0 ? a_Position : a_Normal;
    float back = clamp(dot(point - _Center.xyz, _CameraDir.xyz) / max(_Radius, 1e-3) * 0.5 + 0.5, 0.0, 1.0);
    float near = mix(1.0 - 0.7 * back, 1.0, _InfoFade);
    // A figure coming into view fades its lines in over a quarter second;
    // a selected one draws them at full strength, others at "_Alpha".
    float appear = selected ? 1.0 : clamp(_VisibilityTime * 4.0, 0.0, 1.0);
    v_Color = vec4(_Color.rgb, _Color.a * near * appear * (selected ? 1.0 : _Alpha));
    v_Side = a_UV.y;
    // Drawn without depth: a figure deeper than the camera's range still shows.
    gl_Position = vec4(here / halfScreen, 0.5, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in float v_Side;
out vec4 o_Color;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, abs(v_Side));
    o_Color = SkyNight(vec4(v_Color.rgb, v_Color.a * edge));
}
#endif
