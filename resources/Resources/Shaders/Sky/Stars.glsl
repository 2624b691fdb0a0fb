// A star buffer drawn as point sprites, one vertex per star (the first of its
// four): the sprite's radius is "_Scale" x size, size being |normal.x|; coloured
// stars (STARS_ATLAS) are held between "_MinRadius" and 8 x "_MinRadius" and take
// their cell of the colour atlas, the small chain draws "_Scale" wide from the
// plain disc. Stars fainter than (20 - "_Limit") / 2.5 are not drawn; the last
// magnitude before it fades them in.
#include "Sky/SkyCommon"
#pragma multi_compile _ STARS_ATLAS
#pragma multi_compile TWINKLE_OFF TWINKLE_ON
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec2 a_UV;
uniform float _Scale;
uniform float _MinRadius;
uniform float _Limit;
uniform float _Alpha;
uniform float _IntTime;
uniform float _FracTime;
uniform vec4 _Color;
out vec4 v_Color;
out vec2 v_Cell;
out float v_Core;
void main() {
    float size = abs(a_Normal.x);
    float faintest = (20.0 - _Limit) / 2.5;
    float fade = clamp(faintest - a_Normal.z, 0.0, 1.0) * _Alpha;
#ifdef STARS_ATLAS
    float radius = clamp(_Scale * size, _MinRadius, 8.0 * _MinRadius);
    // Past the largest sprite a brighter star widens its core instead.
    v_Core = clamp(_Scale * size / radius, 1.0, 2.5);
#else
    float radius = _Scale;
    v_Core = 1.0;
#endif
    // Fainter stars glow less, down to a third of the light.
    fade *= clamp(1.15 - 0.11 * a_Normal.z, 0.35, 1.0);
#ifdef TWINKLE_ON
    float phase = dot(a_Position, vec3(127.1, 311.7, 74.7));
    fade *= 0.85 + 0.15 * sin(phase + 0.6 * (_IntTime + _FracTime));
#endif
    v_Color = vec4(_Color.rgb, _Color.a * fade);
    v_Cell = a_UV;
    gl_Position = SkyProjectOwn(a_Position);
    gl_PointSize = min(2.0 * radius, 255.0);
    // A hidden star is moved off screen so it costs no fragments.
    if (fade <= 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Cell;
in float v_Core;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec2 p = vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y);
    p = 0.5 + (p - 0.5) / v_Core;
#ifdef STARS_ATLAS
    vec4 t = texture(_MainTex, v_Cell + p * vec2(0.5, 0.25));
#else
    vec4 t = texture(_MainTex, p);
#endif
    // The sprite's light ends inside its circle: the picture's faint floor and the
    // neighbouring atlas cells would otherwise draw its square.
    float edge = 1.0 - smoothstep(0.98, 1.02, 2.0 * length(gl_PointCoord - 0.5));
    o_Color = SkyNight(t * v_Color * vec4(1.0, 1.0, 1.0, edge));
}
#endif
