// Text whose fade comes from the material: the glyphs' coverage times _Color and
// the vertex colour's rgb, with _Alpha as the opacity. Link and tag colours set
// the vertex colour of their spans whole, so a fade carried by the vertex alpha
// would pass them by.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_MVP;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
out vec4 o_Color;
void main() {
    vec4 glyph = texture(_MainTex, v_UV);
    o_Color = vec4(glyph.rgb * _Color.rgb * v_Color.rgb, glyph.a * _Color.a * _Alpha);
}
#endif
