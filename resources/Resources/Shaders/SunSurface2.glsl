// The Sun's photosphere: its map under two granulation patterns that drift in
// opposite directions ("_DetailLTex", "_DetailRTex", moved by their offsets),
// darkened towards the limb by the quadratic law whose (u, v) come in
// "_LimbDarkening" and reddened there by "_LightTex" (colour by mu). The
// granulation fades towards the limb too, where the cells are seen edge-on.
// "_AAFactor" sharpens the rim's one-pixel fade as the disc grows.
// Premultiplied, and opaque over any sky. With STAR_CLOSEUP it draws a star
// in the object close-up: near the eye, so the camera's own matrix serves, and
// no Moon can stand before it. There the colour runs from "_CentreColor" at the
// centre to "_LimbColor" at the limb, and the cells are laid on the globe from
// three sides, so no pole gathers them wherever the globe turns.
#include "Sky/SkyCommon"
#include "Sky/Occluder"
#pragma multi_compile _ COLOR_POST_EFFECT_ON
#pragma multi_compile _ STAR_CLOSEUP
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_View;
out vec3 v_ViewNormal;
out vec3 v_ViewPos;
out vec3 v_World;
out vec3 v_Local;
out vec2 v_UV;
void main() {
    mat4 mv = u_View * u_Model;
    v_ViewNormal = mat3(mv) * a_Normal;
    v_ViewPos = (mv * vec4(a_Position, 1.0)).xyz;
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    v_Local = a_Normal;
    v_UV = a_UV;
#ifdef STAR_CLOSEUP
    gl_Position = u_MVP * vec4(a_Position, 1.0);
#else
    gl_Position = SkyProject(a_Position);
#endif
}
#endif
#ifdef FRAGMENT
in vec3 v_ViewNormal;
in vec3 v_ViewPos;
in vec3 v_World;
in vec3 v_Local;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _DetailLTex;
uniform sampler2D _DetailRTex;
uniform sampler2D _LightTex;
uniform vec4 _DetailLTex_ST;
uniform vec4 _DetailRTex_ST;
uniform vec4 _Color;
uniform vec4 _CentreColor;
uniform vec4 _LimbColor;
uniform vec4 _LimbDarkening;
uniform vec4 _FadeColor;
uniform float _AAFactor;
out vec4 o_Color;
#ifdef STAR_CLOSEUP
// Both drifting patterns at one flat projection of the globe.
float Cells(vec2 p) {
    float l = texture(_DetailLTex, p * _DetailLTex_ST.xy + _DetailLTex_ST.zw).r;
    float r = texture(_DetailRTex, p * _DetailRTex_ST.xy + _DetailRTex_ST.zw).r;
    return sqrt(l * r);
}
#endif
void main() {
    float mu = clamp(dot(normalize(v_ViewNormal), normalize(-v_ViewPos)), 0.0, 1.0);
    float limb = 1.0 - _LimbDarkening.x * (1.0 - mu) - _LimbDarkening.y * (1.0 - mu * mu);
#ifdef STAR_CLOSEUP
    // A star's cells are far smaller than its disc: finer and fainter than the Sun's.
    vec3 n = normalize(v_Local);
    vec3 w = pow(abs(n), vec3(4.0));
    w /= w.x + w.y + w.z;
    float k = 1.4;
    float cells = w.x * Cells(n.zy * k) + w.y * Cells(n.xz * k) + w.z * Cells(n.xy * k);
    float granules = mix(1.0, cells, 0.14 * sqrt(mu));
    vec3 hue = mix(_LimbColor.rgb, _CentreColor.rgb, mu * sqrt(mu));
    vec3 c = hue * limb * granules;
#else
    // The patterns are square: six across the globe's width, three along its height.
    vec2 tiles = vec2(6.0, 3.0);
    float l = texture(_DetailLTex, v_UV * tiles * _DetailLTex_ST.xy + _DetailLTex_ST.zw).r;
    float r = texture(_DetailRTex, v_UV * tiles * _DetailRTex_ST.xy + _DetailRTex_ST.zw).r;
    float granules = mix(1.0, sqrt(l * r), 0.45 * sqrt(mu));
    vec3 tint = texture(_LightTex, vec2(mu, 0.5)).rgb;
    // The map is a pale yellow; the photosphere's centre is near white, so it is lifted.
    vec3 c = min(texture(_MainTex, v_UV).rgb * 1.3, vec3(1.0)) * tint * limb * granules * _Color.rgb;
#endif
#ifdef COLOR_POST_EFFECT_ON
    c = mix(c, _FadeColor.rgb, _FadeColor.a);
#endif
    vec4 outc = SkyNight(vec4(c, 1.0));
    // The rim's last pixel fades out instead of stepping.
#ifdef STAR_CLOSEUP
    float seen = 1.0;
#else
    float seen = Unoccluded(v_World);
#endif
    float cover = clamp(mu * 4.0 * max(_AAFactor, 1.0), 0.0, 1.0) * _Color.a * seen;
    // The photosphere outshines any sky: opaque, sunspots included.
    o_Color = vec4(outc.rgb * cover, cover);
}
#endif
