// The point on an altitude curve at the card's time: a soft-edged disc
// filling the sprite, in the vertex colour.
#include "Interface/GraphQuad"
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    float r = length(v_UV * 2.0 - 1.0);
    float edge = 1.0 - smoothstep(0.8, 1.0, r);
    if (edge <= 0.0) discard;
    o_Color = vec4(v_Color.rgb, v_Color.a * edge);
}
#endif
