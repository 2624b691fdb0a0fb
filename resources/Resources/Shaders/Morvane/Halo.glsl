// A body's glow: one camera-facing square. Below a few pixels the body is
// drawn at a corrected distance, so the glow grows by "_FakeDistance" to keep
// its share of the screen.
#include "Sky/SkyCommon"
#pragma multi_compile _ FAKE_DISTANCE
#pragma multi_compile _ COLOR_POST_EFFECT_ON
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
uniform float _FakeDistance;
out vec2 v_UV;
void main() {
    vec3 p = a_Position;
#ifdef FAKE_DISTANCE
    p *= _FakeDistance;
#endif
    v_UV = a_UV;
    gl_Position = SkyProject(p);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color;
#ifdef COLOR_POST_EFFECT_ON
    c.rgb = mix(c.rgb, _FadeColor.rgb, _FadeColor.a);
#endif
    o_Color = SkyNight(c);
}
#endif
