// A deep-sky picture: the colour picture masked by its alpha picture's red channel.
#include "Sky/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    float a = texture(_AlphaTex, v_UV).r;
    o_Color = SkyNight(vec4(c.rgb * _Color.rgb, a * _Color.a));
}
#endif
