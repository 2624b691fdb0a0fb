// The vertex colour times _Color times _MainTex (white unless set: lines,
// frames; the camera picture sets its frames).
// ALPHA_ON multiplies the alpha by _Alpha, for controls that fade as a whole.
#pragma multi_compile _ ALPHA_ON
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
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Alpha;
out vec4 o_Color;
void main() {
    o_Color = v_Color * _Color * texture(_MainTex, v_UV);
#ifdef ALPHA_ON
    o_Color.a *= _Alpha;
#endif
}
#endif
