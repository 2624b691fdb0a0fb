// A nebula's tomography volume: its grid of slices drawn from the fixed
// off-screen camera, each vertex's position turned by "_Rotation" and read
// from the volume texture "_MainTex" (the material's "Main") at its own
// coordinates; "_Fade" thins the slices so their sum stays bounded.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 _Rotation;
out vec3 v_Volume;
void main() {
    v_Volume = a_Position + 0.5;
    vec3 p = (_Rotation * vec4(a_Position, 0.0)).xyz;
    // The camera stands 2 units back looking along +z, with a square view.
    gl_Position = vec4(p.x * 1.6, p.y * 1.6, (p.z + 2.0) * 0.25, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_Volume;
uniform sampler2D _MainTex;
uniform float _Fade;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_Volume.xy);
    o_Color = vec4(c.rgb * _Color.rgb, c.a * _Fade);
}
#endif
