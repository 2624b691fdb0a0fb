// The Sun in its glow mask: white where its disc is seen, nothing where the
// Moon's globe stands before it. The mask camera's projection is narrowed to
// the Sun's rectangle; a body drawn with its own matrix ("mvp1") takes the
// same narrowing from "_SunMaskNarrow".
#include "Sky/SkyCommon"
#include "Sky/Occluder"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 _SunMaskNarrow;
out vec3 v_ViewNormal;
out vec3 v_ViewPos;
out vec3 v_World;
void main() {
    mat4 mv = u_View * u_Model;
    v_ViewNormal = mat3(mv) * a_Normal;
    v_ViewPos = (mv * vec4(a_Position, 1.0)).xyz;
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    vec4 p = vec4(a_Position, 1.0);
    gl_Position = _ProjectionQuality > 0.5 ? _SunMaskNarrow * (mvp1 * p) : u_MVP * p;
}
#endif
#ifdef FRAGMENT
in vec3 v_ViewNormal;
in vec3 v_ViewPos;
in vec3 v_World;
out vec4 o_Color;
void main() {
    float mu = clamp(dot(normalize(v_ViewNormal), normalize(-v_ViewPos)), 0.0, 1.0);
    float cover = clamp(mu * 8.0, 0.0, 1.0) * Unoccluded(v_World);
    o_Color = vec4(cover);
}
#endif
