// The glow added over a picture: the blurred mask adds "_GlowColor" by its
// alpha, and the same share of opacity, so that the halo also shows where the
// picture was clear when it is laid over the interface.
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _GlowColor;
out vec4 o_Color;
void main() {
    float m = texture(_MainTex, v_UV).a * _GlowColor.a;
    o_Color = vec4(_GlowColor.rgb * m, m);
}
#endif
