// Shared by the altitude graph's quads (bands, points): the vertex stage of
// an interface sprite, passing the vertex colour and the quad's uv on.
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
