// A deep-sky object's point: a soft disc on its quad, drawn with the node's own matrix.
#include "Sky/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float r = length(v_UV * 2.0 - 1.0);
    float disc = clamp((1.0 - r) * 3.0, 0.0, 1.0);
    float ring = clamp(1.0 - abs(r - 0.7) * 8.0, 0.0, 1.0) * 0.6;
    // A faint fill inside a brighter ring: a marker that does not hide the stars behind it.
    o_Color = SkyNight(vec4(_Color.rgb, _Color.a * max(disc * 0.12, ring)));
}
#endif
