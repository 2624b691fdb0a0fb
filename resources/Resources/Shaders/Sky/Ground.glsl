// The ground under the sky: land, its reflection and water as bands of the
// observer's unit sphere. The vertex colour's red is how far down its band a
// point lies. The colour goes from "_Color" (night) to "_DayColor" with the day
// dome's opacity; near the band's top the sky's haze ("_FogColor" by night,
// "_DayFogColor" by day) covers it by "_FogColorBias"; "_FadeDown" lets the
// band fade towards its foot, as a reflection does; "_Haze" 0 keeps a band that
// does not reach the horizon line out of the haze; "_InfoFade" fades the whole
// ground out as a close view opens.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
out float v_Down;
void main() {
    v_Down = a_Color.r;
    gl_Position = SkyProjectOwn(a_Position);
}
#endif
#ifdef FRAGMENT
in float v_Down;
uniform vec4 _Color;
uniform vec4 _DayColor;
uniform vec4 _FogColor;
uniform vec4 _DayFogColor;
uniform float _FogColorBias;
uniform float _FadeDown;
uniform float _Haze;
uniform float _SkyDayAlpha;
uniform float _InfoFade;
out vec4 o_Color;
void main() {
    float day = clamp(_SkyDayAlpha, 0.0, 1.0);
    vec4 ground = mix(_Color, _DayColor, day);
    vec4 fog = mix(_FogColor, _DayFogColor, day);
    float haze = clamp(_FogColorBias * _Haze, 0.0, 1.0) * pow(1.0 - clamp(v_Down, 0.0, 1.0), 3.0);
    vec3 c = mix(ground.rgb, fog.rgb, haze);
    float a = ground.a * mix(1.0, 1.0 - v_Down, clamp(_FadeDown, 0.0, 1.0));
    o_Color = SkyNight(vec4(c, a * clamp(_InfoFade, 0.0, 1.0)));
}
#endif
