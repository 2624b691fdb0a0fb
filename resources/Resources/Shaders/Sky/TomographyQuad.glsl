// The quad that shows a tomography volume's render texture at the nebula's place.
#include "Sky/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = SkyNight(texture(_MainTex, v_UV) * _Color); }
#endif
