// A one-line label that scrolls: glyphs move left by _Shift pixels (the mesh
// starts at x = 0 on the label's left edge) and, with _NeedFade 1, fade out
// over _LeftFadeBorder and _RightFadeBorder pixels around the _Width visible
// between them; nothing shows outside the label.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_MVP;
uniform float _Shift;
out vec4 v_Color;
out vec2 v_UV;
out float v_X;
void main() {
    v_Color = a_Color;
    v_UV = a_UV;
    v_X = a_Position.x - _Shift;
    gl_Position = u_MVP * vec4(a_Position.x - _Shift, a_Position.yz, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
in float v_X;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Width;
uniform float _LeftFadeBorder;
uniform float _RightFadeBorder;
uniform float _NeedFade;
uniform float _Alpha;
out vec4 o_Color;
void main() {
    float f = 1.0;
    if (_NeedFade > 0.5) {
        float right = _LeftFadeBorder + _Width + _RightFadeBorder;
        float l = _LeftFadeBorder > 0.0 ? clamp(v_X / _LeftFadeBorder, 0.0, 1.0) : step(0.0, v_X);
        float r = _RightFadeBorder > 0.0 ? clamp((right - v_X) / _RightFadeBorder, 0.0, 1.0) : step(v_X, right);
        f = l * r;
    }
    o_Color = texture(_MainTex, v_UV) * _Color * v_Color;
    o_Color.a *= f * _Alpha;
}
#endif
