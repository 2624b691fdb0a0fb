// A clipping panel's picture laid over the screen, fading to nothing towards
// its edges: each _Fade* is the band's width as a fraction of the picture.
// The picture was drawn over transparent black, so its colour is already
// weighted by its alpha.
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
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float _FadeTop;
uniform float _FadeBottom;
uniform float _FadeLeft;
uniform float _FadeRight;
out vec4 o_Color;
float band(float distance, float width) { return width > 0.0 ? clamp(distance / width, 0.0, 1.0) : 1.0; }
void main() {
    float f = band(v_UV.y, _FadeBottom) * band(1.0 - v_UV.y, _FadeTop) * band(v_UV.x, _FadeLeft) *
              band(1.0 - v_UV.x, _FadeRight);
    o_Color = texture(_MainTex, v_UV) * f;
}
#endif
