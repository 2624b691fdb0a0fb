// The daylit sky above the horizon: a half sphere in the observer's frame with
// its colours by vertex (paler towards the horizon), laid over the stars with the
// dome's opacity "_Alpha".
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = SkyProjectOwn(a_Position);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
uniform float _Alpha;
out vec4 o_Color;
void main() { o_Color = SkyNight(vec4(v_Color.rgb, v_Color.a * _Alpha)); }
#endif
