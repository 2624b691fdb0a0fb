// The corona's squares through the star's centre, each carrying the corona
// picture. A square seen edge-on would show as a streak: its weight goes
// with |cos| of the angle between its normal and the line of sight to the
// power "_FadePower", and the weights are shared out so that the sum looks
// like one picture facing the eye. "_ClipPower" sharpens how fast the
// picture fades towards the square's corners, which must never show.
#include "Sky/SkyCommon"
#include "Sky/Occluder"
#pragma multi_compile _ FAKE_DISTANCE
#pragma multi_compile _ COLOR_POST_EFFECT_ON
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform float _FakeDistance;
uniform float _FadePower;
out vec2 v_UV;
out float v_Weight;
out vec3 v_World;
out float v_Totality;
uniform vec4 _WorldPosition;
void main() {
    vec3 p = a_Position;
#ifdef FAKE_DISTANCE
    p *= _FakeDistance;
#endif
    mat4 mv = u_View * u_Model;
    vec3 n = normalize(mat3(mv) * a_Normal);
    vec3 centre = (mv * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float facing = abs(dot(n, normalize(-centre)));
    v_Weight = pow(facing, max(_FadePower, 0.01));
    v_World = (u_Model * vec4(p, 1.0)).xyz;
    // The star's centre behind the Moon: the sky around it goes dark, whatever the sky dome says.
    v_Totality = 1.0 - Unoccluded(_WorldPosition.xyz);
    v_UV = a_UV;
    gl_Position = SkyProject(p);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in float v_Weight;
in vec3 v_World;
in float v_Totality;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform float _ClipPower;
uniform float _SkyDayAlpha;
out vec4 o_Color;
void main() {
    vec2 q = v_UV * 2.0 - 1.0;
    float edge = 1.0 - clamp(pow(length(q), max(_ClipPower, 0.01) * 4.0), 0.0, 1.0);
    // Eight squares at random angles share the picture: about a third of them face the eye well.
    float w = v_Weight * 0.6 * Unoccluded(v_World);
    // The picture carries the corona's colours; the body's colour gives only its strength here.
    float strength = max(_Color.r, max(_Color.g, _Color.b)) * _Color.a;
    vec4 c = texture(_MainTex, v_UV) * strength * edge * w;
    // In daylight the sky drowns the corona; it shows as the sky darkens.
    c *= mix(mix(1.0, 0.04, smoothstep(0.0, 0.3, _SkyDayAlpha)), 1.0, v_Totality);
#ifdef COLOR_POST_EFFECT_ON
    c.rgb = mix(c.rgb, _FadeColor.rgb * c.a, _FadeColor.a);
#endif
    o_Color = SkyNight(vec4(c.rgb, 0.0));
}
#endif
