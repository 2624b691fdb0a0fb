// A bright meteor's trail from the ring of its recent head positions: sample i of the ring
// (0 the oldest, "_From" the head) sits on four vertices with its neighbours in the normal
// and the tangent and its ring position in tangent w. Each sample's quad reaches half way to
// its neighbours; the strip narrows and fades from the head towards the oldest sample.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 4) in vec2 a_UV;
uniform int _From;
uniform float _LineWidth;
uniform vec4 _LineColor;
out float v_Alpha;
out float v_Across;
vec2 OnScreen(vec4 clip, vec2 halfScreen) { return clip.xy / max(clip.w, 1e-6) * halfScreen; }
void main() {
    float newest = max(float(_From), 1.0);
    float age = clamp(1.0 - a_Tangent.w / newest, 0.0, 1.0); // 0 at the head, 1 at the oldest sample
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    bool head = a_Tangent.w >= newest - 0.5;
    vec4 here = SkyProjectOwn(a_Position);
    vec4 before = SkyProjectOwn(a_Normal);
    vec4 after = head ? here : SkyProjectOwn(a_Tangent.xyz);
    vec4 corner = here;
    if (a_UV.x < 0.0 && a_Tangent.w > 0.5) corner = mix(here, before, 0.5);
    if (a_UV.x > 0.0) corner = mix(here, after, 0.5);
    vec2 along = OnScreen(head ? here : after, halfScreen) - OnScreen(before, halfScreen);
    if (here.w <= 0.0 || before.w <= 0.0 || after.w <= 0.0 || dot(along, along) < 1e-12) {
        // Behind the camera or not moving yet: nothing to draw.
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        v_Alpha = 0.0;
        v_Across = 0.0;
        return;
    }
    float width = _LineWidth * mix(1.0, 0.2, age);
    corner.xy += normalize(vec2(-along.y, along.x)) * a_UV.y * width * 0.5 / halfScreen * corner.w;
    v_Alpha = _LineColor.a * (1.0 - age) * (1.0 - age);
    v_Across = a_UV.y;
    gl_Position = corner;
}
#endif
#ifdef FRAGMENT
in float v_Alpha;
in float v_Across;
uniform vec4 _LineColor;
out vec4 o_Color;
void main() {
    float edge = 1.0 - smoothstep(0.3, 1.0, abs(v_Across));
    o_Color = SkyNight(vec4(_LineColor.rgb, v_Alpha * edge));
}
#endif
