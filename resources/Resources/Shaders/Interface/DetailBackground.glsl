// The middle piece behind an article's header: the vertex colour times _Color
// times _MainTex, whose fade (the texture's alpha) fills in as _Full goes
// from 0 to 1, so the piece is solid once the header has scrolled away.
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
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Full;
out vec4 o_Color;
void main() {
    vec4 texel = texture(_MainTex, v_UV);
    texel.a = mix(texel.a, 1.0, clamp(_Full, 0.0, 1.0));
    o_Color = v_Color * _Color * texel;
}
#endif
