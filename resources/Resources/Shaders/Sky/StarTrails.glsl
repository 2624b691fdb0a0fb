// Star trails while time runs fast: the star buffer's quads drawn as arcs about
// the trail node's y axis (the equator's pole): corner x runs from the star back
// through "_Rotation" radians, corner y gives the width "_TanCamera" (a tangent
// per unit of star size), and the trail fades towards its tail.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 5) in vec2 a_UV2;
uniform mat4 u_Model;
uniform float _Rotation;
uniform float _TanCamera;
uniform float _Transparency;
out float v_Alpha;
void main() {
    float along = a_UV2.x < 0.0 ? 0.0 : 1.0;
    float angle = -_Rotation * along;
    float c = cos(angle), s = sin(angle);
    vec3 p = vec3(c * a_Position.x + s * a_Position.z, a_Position.y, -s * a_Position.x + c * a_Position.z);
    vec3 pole = vec3(0.0, 1.0, 0.0);
    vec3 across = normalize(cross(pole, p) + vec3(1e-6, 0.0, 0.0));
    vec3 side = normalize(cross(p, across));
    p += side * sign(a_UV2.y) * _TanCamera * abs(a_Normal.x) * 0.1;
    v_Alpha = _Transparency * (1.0 - along) * clamp((6.5 - a_Normal.z) / 6.5, 0.0, 1.0);
    gl_Position = SkyProjectOwn(p);
}
#endif
#ifdef FRAGMENT
in float v_Alpha;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = SkyNight(vec4(_Color.rgb, _Color.a * v_Alpha)); }
#endif
