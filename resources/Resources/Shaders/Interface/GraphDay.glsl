// A day band of the altitude graph: twilight ("_ColorLeft") blends into day
// ("_ColorRight") by the edge values at its two ends ("_EdgeValues" x at the
// left, y at the right), times the vertex colour's alpha chain.
#include "Interface/GraphQuad"
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _ColorLeft;
uniform vec4 _ColorRight;
uniform vec4 _EdgeValues;
out vec4 o_Color;
void main() {
    float e = clamp(mix(_EdgeValues.x, _EdgeValues.y, clamp(v_UV.x, 0.0, 1.0)), 0.0, 1.0);
    vec4 c = mix(_ColorLeft, _ColorRight, e);
    o_Color = vec4(c.rgb, c.a * v_Color.a);
}
#endif
