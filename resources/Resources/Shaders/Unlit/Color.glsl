// One colour, times the vertex colour.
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
out vec4 o_Color;
void main() { o_Color = _Color * v_Color; }
#endif
