// A simple meteor streak: a quad along y from the tail (uv.y 0) to the head (uv.y 1),
// brightening towards the head and soft at its sides.
#include "Sky/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float side = 1.0 - abs(v_UV.x * 2.0 - 1.0);
    o_Color = SkyNight(vec4(_Color.rgb, _Color.a * v_UV.y * v_UV.y * side));
}
#endif
