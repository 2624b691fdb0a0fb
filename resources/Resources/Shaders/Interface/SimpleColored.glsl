// Flat colour: the vertex colour times _Color, no texture (lines, frames).
// ALPHA_ON multiplies the alpha by _Alpha, for controls that fade as a whole.
#pragma multi_compile _ ALPHA_ON
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MVP;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
uniform vec4 _Color;
uniform float _Alpha;
out vec4 o_Color;
void main() {
    o_Color = v_Color * _Color;
#ifdef ALPHA_ON
    o_Color.a *= _Alpha;
#endif
}
#endif
