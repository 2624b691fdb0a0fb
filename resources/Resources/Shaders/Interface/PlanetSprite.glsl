// A body's disc: its map on a sphere turned by _OrientX/Y/Z (the disc's frame in the body's),
// lit from _Light (x right, y up, z towards the viewer); _Color tints it. With EARTH_SHADOW
// (the eclipse variant) the Moon's disc is darkened by the Earth's shadow: _ShadowOffset in Moon
// radii, _ShadowScale the penumbra's radius, _ShadowTex its profile.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_MVP;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Light;
uniform vec4 _OrientX;
uniform vec4 _OrientY;
uniform vec4 _OrientZ;
#ifdef EARTH_SHADOW
uniform sampler2D _ShadowTex;
uniform vec4 _ShadowOffset;
uniform float _ShadowScale;
uniform float _UmbraBound;
uniform float _UmbraBoundKoef;
uniform float _UmbraBound1Koef;
#endif
out vec4 o_Color;
void main() {
    vec2 p = v_UV * 2.0 - 1.0;
    float r2 = dot(p, p);
    float inside = 1.0 - smoothstep(0.92, 1.0, r2);
    float h = sqrt(max(0.0, 1.0 - r2));
    // The body's map at the disc point: the point in the body's frame, then its longitude and latitude.
    vec3 b = _OrientX.xyz * p.x + _OrientY.xyz * p.y - _OrientZ.xyz * h;
    float lon = atan(b.z, b.x);
    float lat = asin(clamp(b.y, -1.0, 1.0));
    vec2 uv = vec2(lon / 6.2831853 + 0.5, lat / 3.1415927 + 0.5);
    vec4 face = texture(_MainTex, uv);
    vec3 l = normalize(_Light.xyz + vec3(0.0, 0.0, 1e-6));
    float lit = smoothstep(-0.05, 0.05, dot(vec3(p, h), l));
    vec3 colour = face.rgb * mix(0.1, 1.0, lit);
#ifdef EARTH_SHADOW
    // The Earth's shadow: distance from its centre in penumbra radii, the umbra's edge moved to
    // the texture's own, then the texture's darkening (alpha) and tint.
    float s = length(p - _ShadowOffset.xy) / max(_ShadowScale, 1e-4);
    float t = s < _UmbraBound ? s * _UmbraBoundKoef : 1.0 - (1.0 - s) * _UmbraBound1Koef;
    vec4 shade = texture(_ShadowTex, vec2(clamp(t, 0.0, 1.0), 0.5));
    if (s < 1.0) colour = mix(colour, colour * shade.rgb, shade.a);
#endif
    o_Color = vec4(colour, inside) * v_Color * _Color;
}
#endif
