// The selected star: one quad at the star's direction, its corners (uv2) scaled
// by "_Scale" pixels and held under "_MaxRadius"; it pulses for the first second
// after the selection ("_AnimationTime").
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
layout(location = 5) in vec2 a_UV2;
uniform float _Scale;
uniform float _MaxRadius;
uniform float _AnimationTime;
out vec2 v_UV;
void main() {
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    float pulse = 1.0 + 0.5 * max(0.0, 1.0 - _AnimationTime) * sin(_AnimationTime * 12.0);
    vec2 corner = a_UV2 * _Scale * pulse;
    float r = length(corner);
    if (r > _MaxRadius * 1.4142) corner *= _MaxRadius * 1.4142 / r;
    vec4 p = SkyProjectOwn(a_Position);
    p.xy += corner / halfScreen * p.w;
    v_UV = a_UV;
    gl_Position = p;
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
out vec4 o_Color;
void main() { o_Color = SkyNight(texture(_MainTex, v_UV) * _Color * vec4(1.0, 1.0, 1.0, _Alpha)); }
#endif
