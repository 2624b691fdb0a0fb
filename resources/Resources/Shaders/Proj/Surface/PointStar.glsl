// The stars of a picture as round points: a star's radius grows with its size
// index (normal.x, 2 to 32) from "_MinScale" / 4 up to a share of "_Scale"
// (pixels, from the picture's size); fainter stars (normal.z, magnitude) give
// less light. Laid additively, so a dense field glows like the band it is.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_MVP;
uniform float _Scale;
uniform float _MinScale;
uniform vec4 _Color;
out vec4 v_Color;
void main() {
    float size = clamp(a_Normal.x, 2.0, 32.0) / 32.0;
    float radius = max(_MinScale * 0.25, size * _Scale * 0.02);
    float light = clamp((8.5 - a_Normal.z) / 5.0, 0.12, 1.0);
    v_Color = vec4(_Color.rgb, _Color.a * light);
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    gl_PointSize = clamp(2.0 * radius, 1.0, 64.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float fall = clamp(1.0 - dot(p, p), 0.0, 1.0);
    float a = v_Color.a * fall * fall;
    o_Color = vec4(v_Color.rgb * a, a);
}
#endif
