// A bright meteor's head: a glowing disc "_Scale" of the screen height across,
// centred on the node whatever its distance.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
uniform float _Scale;
out vec2 v_Corner;
void main() {
    vec4 clip = SkyProjectOwn(vec3(0.0));
    vec2 corner = a_UV * 2.0 - 1.0;
    float aspect = max(_DeviceScreenParams.z, 1e-3);
    clip.xy += corner * vec2(_Scale / aspect, _Scale) * clip.w;
    v_Corner = corner;
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
in vec2 v_Corner;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float fall = clamp(1.0 - length(v_Corner), 0.0, 1.0);
    o_Color = SkyNight(vec4(_Color.rgb, _Color.a * fall * fall));
}
#endif
