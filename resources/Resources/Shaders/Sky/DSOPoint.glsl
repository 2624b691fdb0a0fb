// A deep-sky object's point: a soft patch of light on its quad, drawn with the node's own matrix.
// Brightest at the centre and falling smoothly to nothing at the quad's edge, so it reads as a
// faint fuzzy object next to the sharp stars and never shows a rim.
#include "Sky/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec2 p = v_UV * 2.0 - 1.0;
    float r2 = dot(p, p);
    if (r2 >= 1.0) discard;
    // A broad glow round a small brighter core; the window takes both to zero at the edge.
    float glow = 0.75 * exp(-r2 * 3.5) + 0.25 * exp(-r2 * 30.0);
    float window = (1.0 - r2) * (1.0 - r2);
    o_Color = SkyNight(vec4(_Color.rgb, _Color.a * glow * window));
}
#endif
