// One tile of the high-resolution cloud layer: the brighter part of its
// "_CloudsTex" part as cover, tinted by the layer's "_MainColor" and lit by
// "_LightPos" (the light's direction in the cloud layer's space); drawn with
// the cloud layer's own matrix "mvp1_global_cloud", since the layer turns.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform mat4 mvp1_global_cloud;
// The HD surface tells whether its matrix is in use (tiles carry no flag of their own).
uniform float _ProjectionQualityHD;
out vec3 v_Normal;
out vec2 v_UV;
void main() {
    v_Normal = a_Normal;
    v_UV = a_UV;
    gl_Position = (_ProjectionQualityHD > 0.5 ? mvp1_global_cloud : u_MVP) * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
in vec2 v_UV;
uniform sampler2D _CloudsTex;
uniform vec4 _CloudsTex_ST;
uniform vec4 _LightPos;
uniform vec4 _MainColor;
out vec4 o_Color;
void main() {
    float cover = smoothstep(0.3, 0.9, texture(_CloudsTex, v_UV * _CloudsTex_ST.xy + _CloudsTex_ST.zw).r);
    float lit = max(dot(normalize(v_Normal), normalize(_LightPos.xyz)), 0.0);
    vec3 c = vec3(0.95) * (0.05 + lit) * _MainColor.rgb;
    o_Color = SkyNight(vec4(c * cover, cover) * _MainColor.a);
}
#endif
