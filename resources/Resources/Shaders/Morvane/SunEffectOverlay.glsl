// The Sun's glow over the observer's picture: the blurred mask, where the
// Sun is seen, adds "_GlowColor" by its alpha; where the Moon or the ground
// hid the Sun the mask is empty and nothing is added.
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _GlowColor;
out vec4 o_Color;
void main() {
    float m = texture(_MainTex, v_UV).a;
    o_Color = vec4(_GlowColor.rgb * (m * _GlowColor.a), 0.0);
}
#endif
