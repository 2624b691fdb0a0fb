// The vertex stage of the full-target quads the compositing draws: position
// through u_MVP, texture coordinates passed on.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_MVP;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
