// A galaxy or globular cluster as a point cloud: four vertices per point share
// its position and carry their corner in uv; the point is "_Scale" pixels times
// its own size (normal.x), never below "_MinScale", and its brightness is the
// vertex colour. "_Rotation" turns the cloud's own glow direction with the view.
#include "Sky/SkyCommon"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV;
uniform float _Scale;
uniform float _MinScale;
uniform mat4 _Rotation;
out vec4 v_Color;
out vec2 v_Corner;
void main() {
    vec4 clip = SkyProjectOwn(a_Position);
    float radius = max(_Scale * abs(a_Normal.x), _MinScale);
    vec2 halfScreen = max(_DeviceScreenParams.xy, vec2(1.0)) * 0.5;
    clip.xy += a_UV * radius / halfScreen * clip.w;
    v_Color = a_Color;
    v_Corner = a_UV;
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Corner;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    float fall = clamp(1.0 - dot(v_Corner, v_Corner), 0.0, 1.0);
    o_Color = SkyNight(vec4(v_Color.rgb * _Color.rgb, v_Color.a * _Color.a * fall * fall));
}
#endif
