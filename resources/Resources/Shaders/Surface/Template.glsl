// A part of a model template (a craft, a lander, its landscape, a UFO): "_Color"
// lit by the Sun from "_LightDir" (in the model's own space). "_ShadowIntensity"
// is the surface's pair: x deepens the shade, y scales the sunlight, so a craft
// over its planet's night side reads darker than over the day side.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
out vec3 v_Normal;
void main() {
    v_Normal = a_Normal;
    gl_Position = SkyProject(a_Position);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _ShadowIntensity;
out vec4 o_Color;
void main() {
    float sun = max(dot(normalize(v_Normal), normalize(_LightDir.xyz)), 0.0);
    float lit = min(_ShadowIntensity.y * sun + 0.4 * (1.0 - _ShadowIntensity.x), 1.0);
    // A landscape faded out must not keep what lies behind it from the depth test.
    if (_Color.a < 0.004) discard;
    vec4 c = vec4(_Color.rgb * lit, _Color.a);
    o_Color = SkyNight(vec4(c.rgb * c.a, c.a));
}
#endif
