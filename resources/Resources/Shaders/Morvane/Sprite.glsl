// A body seen as a point: one quad at the body's centre, widened on screen to a
// disc of "_Scale" screen heights across, with a one-pixel soft rim.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
uniform float _Scale;
out vec2 v_UV;
out float v_Radius;
void main() {
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    float pixels = _Scale * max(_DeviceScreenParams.y, 1.0);
    // One pixel of margin so the rim is not cut by the quad.
    float radius = pixels * 0.5 + 1.0;
    vec4 p = SkyProjectOwn(a_Position);
    p.xy += a_UV * radius / halfScreen * p.w;
    v_UV = a_UV * radius;
    v_Radius = pixels * 0.5;
    gl_Position = p;
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in float v_Radius;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float edge = clamp(v_Radius - length(v_UV) + 0.5, 0.0, 1.0);
    o_Color = SkyNight(vec4(_Color.rgb, _Color.a * edge));
}
#endif
