// Frosted panel background: the blurred sky behind the panel, read from the
// global "_BluredTargetTexture" at the panel's own place on the screen (the
// drawing camera's viewport "_ViewPort"), tinted by _Color and the vertex colour.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MVP;
out vec4 v_Color;
out vec2 v_Screen;
void main() {
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Screen = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Screen;
uniform sampler2D _BluredTargetTexture;
uniform vec4 _ViewPort;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec2 uv = _ViewPort.xy + v_Screen * _ViewPort.zw;
    vec4 sky = texture(_BluredTargetTexture, uv);
    o_Color = vec4(mix(sky.rgb, _Color.rgb, _Color.a), 1.0) * v_Color;
}
#endif
