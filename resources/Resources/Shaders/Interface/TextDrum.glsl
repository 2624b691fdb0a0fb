// Drum cells: the font atlas's coverage in _Color. Cells inside the central
// band (_Central pixels above and below the drum's axis) show the full colour,
// the others are dimmed, and cells turning away fade towards the drum's rim.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_MVP;
uniform mat4 u_Model;
out vec2 v_UV;
out float v_Height;
out float v_Facing;
void main() {
    v_UV = a_UV;
    vec4 world = u_Model * vec4(a_Position, 1.0);
    vec4 axis = u_Model * vec4(0.0, 0.0, 0.0, 1.0);
    v_Height = world.y - axis.y;
    // The front of the drum faces the camera along -z.
    v_Facing = clamp(-(world.z - axis.z) / max(length(a_Position.yz), 1.0), 0.0, 1.0);
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in float v_Height;
in float v_Facing;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Central;
out vec4 o_Color;
void main() {
    float band = abs(v_Height) <= _Central ? 1.0 : 0.55;
    float coverage = texture(_MainTex, v_UV).a;
    o_Color = vec4(_Color.rgb * band, _Color.a * coverage * mix(0.2, 1.0, v_Facing));
}
#endif
