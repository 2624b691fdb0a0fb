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
// A sprite's values are the same over all its pixels: flat, nothing to interpolate.
flat out vec4 v_Color;
// The texture's coordinates at a pixel are gl_PointCoord x v_Map.xy + v_Map.zw.
flat out vec4 v_Map;
flat out float v_Lod;
uniform sampler2D _MainTex;
void main() {
    float size = abs(a_Normal.x);
    float faintest = (20.0 - _Limit) / 2.5;
    float fade = clamp(faintest - a_Normal.z, 0.0, 1.0) * _Alpha;
#ifdef STARS_ATLAS
    float radius = clamp(_Scale * size, _MinRadius, 8.0 * _MinRadius);
    // Past the largest sprite a brighter star widens its core instead.
    float core = clamp(_Scale * size / radius, 1.0, 2.5);
#else
    float radius = _Scale;
    float core = 1.0;
#endif
    // Fainter stars glow less, down to a third of the light.
    fade *= clamp(1.15 - 0.11 * a_Normal.z, 0.35, 1.0);
#ifdef TWINKLE_ON
    float phase = dot(a_Position, vec3(127.1, 311.7, 74.7));
    fade *= 0.85 + 0.15 * sin(phase + 0.6 * (_IntTime + _FracTime));
#endif
    v_Color = vec4(_Color.rgb, _Color.a * fade);
    // The sprite's picture turned upright and its middle widened by the core,
    // as a scale and an offset so that a pixel takes one multiply-add.
    float k = 1.0 / core;
    vec4 map = vec4(k, -k, 0.5 - 0.5 * k, 0.5 + 0.5 * k);
#ifdef STARS_ATLAS
    map *= vec4(0.5, 0.25, 0.5, 0.25);
    map.zw += a_UV;
#endif
    v_Map = map;
    gl_Position = SkyProjectOwn(a_Position);
    gl_PointSize = min(2.0 * radius, 255.0);
    // The mip level is the same over the whole sprite: gl_PointCoord runs 0 to 1
    // over its width, so a pixel steps |map.xy| / size of the texture. Taken here
    // it spares the rasteriser the level's derivatives and logarithm a pixel.
    vec2 texels = vec2(textureSize(_MainTex, 0)) * abs(map.xy) / gl_PointSize;
    v_Lod = log2(max(texels.x, texels.y));
    // A hidden star is moved off screen so it costs no fragments.
    if (fade <= 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
#endif
#ifdef FRAGMENT
flat in vec4 v_Color;
flat in vec4 v_Map;
flat in float v_Lod;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 t = textureLod(_MainTex, gl_PointCoord * v_Map.xy + v_Map.zw, v_Lod);
    // The sprite's light ends inside its circle: the picture's faint floor and the
    // neighbouring atlas cells would otherwise draw its square. The rim's narrow
    // band is taken on the squared distance (0.98 to 1.02 of the radius), which
    // saves a root a pixel and differs from it by far less than a level.
    vec2 d = gl_PointCoord - 0.5;
    float edge = 1.0 - smoothstep(0.2401, 0.2601, dot(d, d));
    o_Color = SkyNight(t * v_Color * vec4(1.0, 1.0, 1.0, edge));
}
#endif
