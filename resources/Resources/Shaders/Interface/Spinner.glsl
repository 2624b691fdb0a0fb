// Spinner: the scrolling strip, read through the first texture coordinates,
// under a fixed layer (the drum's shading and frame) read through the second,
// both from one texture; the vertex colour carries the control's alpha chain.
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
out vec4 o_Color;
void main() {
    vec4 strip = texture(_MainTex, v_UV);
    vec4 layer = texture(_MainTex, v_UV2);
    vec4 c = vec4(mix(strip.rgb, layer.rgb, layer.a), max(strip.a, layer.a));
    o_Color = c * v_Color;
}
#endif
