// A Moon disc lit from _Light (x to the right, z towards the viewer), so a
// light along z is a full Moon and one along -z a new Moon; _MainTex gives the
// face, the vertex colour the control's colour and alpha.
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
uniform sampler2D _MainTex;
uniform vec4 _Light;
out vec4 o_Color;
void main() {
    vec2 p = v_UV * 2.0 - 1.0;
    float r2 = dot(p, p);
    float edge = 0.04;
    float inside = 1.0 - smoothstep(1.0 - edge, 1.0, r2);
    vec3 n = vec3(p, sqrt(max(0.0, 1.0 - r2)));
    vec3 l = normalize(_Light.xyz + vec3(0.0, 0.0, 1e-6));
    float lit = smoothstep(-0.04, 0.04, dot(n, l));
    vec4 face = texture(_MainTex, v_UV);
    vec3 colour = face.rgb * mix(0.12, 1.0, lit);
    o_Color = vec4(colour, face.a * inside) * v_Color;
}
#endif
