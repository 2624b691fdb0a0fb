// The last photo inside its frame: the photo (_AdditionalTex, second texture
// coordinates, spread over the whole sprite) shows where the frame's atlas
// picture is transparent, the frame's colour over it elsewhere.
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
uniform sampler2D _AdditionalTex;
out vec4 o_Color;
void main() {
    vec4 frame = texture(_MainTex, v_UV) * v_Color;
    vec3 photo = texture(_AdditionalTex, v_UV2).rgb;
    o_Color = vec4(mix(photo, frame.rgb, frame.a), v_Color.a);
}
#endif
