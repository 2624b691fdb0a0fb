// Masked interface sprites: the main texture's colour with its alpha scaled by
// the mask's alpha, read through the second set of texture coordinates.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
layout(location = 5) in vec2 a_UV2;
uniform mat4 u_MVP;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_UV2;
void main() {
    v_Color = a_Color;
    v_UV = a_UV;
    v_UV2 = a_UV2;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_UV2;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color;
    c.a *= texture(_MaskTex, v_UV2).a;
    o_Color = c;
}
#endif
