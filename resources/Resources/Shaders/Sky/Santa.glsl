// The sleigh: _Color lit by a light from _LightDir (model space, w unused),
// half ambient so its shadowed side still reads against the night.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_MVP;
out vec3 v_Normal;
void main() {
    v_Normal = a_Normal;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_Normal;
uniform vec4 _Color;
uniform vec4 _LightDir;
out vec4 o_Color;
void main() {
    float lit = 0.5 + 0.5 * max(dot(normalize(v_Normal), normalize(_LightDir.xyz)), 0.0);
    o_Color = vec4(_Color.rgb * lit, _Color.a);
}
#endif
