// The ground in the Sun's glow mask: empty wherever it covers the sky, so a
// Sun under the horizon has no glow. Its bands carry their own matrix, narrowed
// like the Sun's.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 _SunMaskNarrow;
void main() { gl_Position = _SunMaskNarrow * SkyProjectOwn(a_Position); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(0.0); }
#endif
