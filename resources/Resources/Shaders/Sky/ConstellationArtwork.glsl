// A constellation's artwork mesh, tinted by "_Color", with a glint: a light
// from "_LightDir" (model space) of strength "_LightIntensity" catches the
// surface where it faces half way between the light and "_Forward", scaled by
// "_SpecIntensity".
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
out vec2 v_UV;
out vec3 v_Normal;
void main() {
    v_UV = a_UV;
    v_Normal = a_Normal;
    vec4 clip = SkyProjectOwn(a_Position);
    clip.z = 0.5 * clip.w;
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in vec3 v_Normal;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _Forward;
uniform float _LightIntensity;
uniform float _SpecIntensity;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color;
    vec3 n = length(v_Normal) > 0.0 ? normalize(v_Normal) : vec3(0.0, 0.0, -1.0);
    vec3 h = normalize(normalize(_LightDir.xyz + vec3(0.0, 0.0, 1e-4)) + normalize(_Forward.xyz + vec3(0.0, 1e-4, 0.0)));
    float glint = pow(max(dot(n, h), 0.0), 24.0) * _LightIntensity * _SpecIntensity * 0.25;
    o_Color = SkyNight(vec4(c.rgb + glint * c.a, c.a));
}
#endif
