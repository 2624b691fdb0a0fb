// Lays a blurred buffer over its rectangle of the screen, at the rectangle's
// intensity (_Color's alpha).
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color;
    o_Color = vec4(c.rgb, _Color.a);
}
#endif
