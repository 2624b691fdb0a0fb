// A face of the Milky Way box: its band's texture times "_Color"; with GALA_BLEND
// it mixes in "_Texture2" (read through the second texture coordinates) by "_Blend";
// GALA_MAGNIFIED reads the main texture at level 0 (every texel covers a pixel).
#include "Sky/SkyCommon"
#pragma multi_compile _ GALA_MAGNIFIED

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
layout(location = 5) in vec2 a_UV2;
out vec2 v_UV;
out vec2 v_UV2;
void main() {
    v_UV = a_UV;
    v_UV2 = a_UV2;
    gl_Position = SkyProjectOwn(a_Position);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in vec2 v_UV2;
uniform sampler2D _MainTex;
uniform sampler2D _Texture2;
uniform float _Blend;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
#ifdef GALA_MAGNIFIED
    // Every texel covers a pixel or more: the filter reads level 0 magnified
    // anyway, and the level a pixel (derivatives and a logarithm) is spared.
    vec3 c = textureLod(_MainTex, v_UV, 0.0).rgb;
#else
    vec3 c = texture(_MainTex, v_UV).rgb;
#endif
#ifdef GALA_BLEND
    c = mix(c, texture(_Texture2, v_UV2).rgb, _Blend);
#endif
    o_Color = SkyNight(vec4(c * _Color.rgb, _Color.a));
}
#endif
