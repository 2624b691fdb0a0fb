// The lens-flare chain, placed on screen: each quad's centre lies on the line
// from the Sun ("_SunPosition", -1..1) through the screen's centre at its
// item's place (position.y: 1 at the Sun, 0 at the centre, negative beyond);
// its half side is "_Size" times its share of the largest item (position.x),
// turned by "_Angle" and kept square on a screen of "_CameraAspect".
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform vec4 _SunPosition;
uniform float _CameraAspect;
uniform float _Angle;
uniform float _Size;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec2 centre = _SunPosition.xy * a_Position.y;
    float c = cos(_Angle), s = sin(_Angle);
    vec2 corner = vec2(c * a_Normal.x - s * a_Normal.y, s * a_Normal.x + c * a_Normal.y) * (_Size * a_Position.x);
    corner.x /= max(_CameraAspect, 0.01);
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(centre + corner, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform float _Opacity;
out vec4 o_Color;
void main() {
    vec4 t = texture(_MainTex, v_UV) * v_Color;
    o_Color = SkyNight(vec4(t.rgb, t.a * _Opacity));
}
#endif
