// Feature names lying on the globe: the font atlas's coverage in the body's
// colour "_Color", faded by the surface's "_Alpha"; placed with the body's
// own matrix like the globe under them. Which labels show is the surface's
// choice ("PSS" picks them there): every label it keeps is drawn in full, or
// a feature chosen in the atlas, zoomed in on, would lose its own name.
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
out vec4 o_Color;
void main() {
    o_Color = SkyNight(vec4(_Color.rgb, texture(_MainTex, v_UV).a * _Color.a * _Alpha));
}
#endif
