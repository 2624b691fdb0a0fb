// Feature names lying on the globe: the font atlas's coverage in the body's
// colour "_Color", faded by the surface's "_Alpha"; placed with the body's
// own matrix like the globe under them. Labels grow faint once the body fills
// the screen many times over ("PSS" over 4), where they would only clutter.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
uniform float PSS;
out vec4 o_Color;
void main() {
    float fade = 1.0 - smoothstep(4.0, 8.0, PSS);
    o_Color = SkyNight(vec4(_Color.rgb, texture(_MainTex, v_UV).a * _Color.a * _Alpha * fade));
}
#endif
