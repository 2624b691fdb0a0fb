// _MainTex (with its scale and offset) times _Color and the vertex colour.
// TINT_RED keeps only the red channel: a variant for checks and debugging.
#pragma multi_compile _ TINT_RED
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
out vec4 o_Color;
void main() {
    o_Color = texture(_MainTex, v_UV) * _Color * v_Color;
#ifdef TINT_RED
    o_Color.gb = vec2(0.0);
#endif
}
#endif
