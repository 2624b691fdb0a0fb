// A curve of the altitude graph in the interface camera: the trajectory
// layout (previous sample in the normal, next in the tangent's xyz, absolute
// index in the tangent's w, corner in uv). Samples up to "_From" are the past,
// a "_LineWidth" pixel strip ending at "_FromPoint"; later ones up to
// "_LastVisible" are "_DotWidth" pixel dots. Pixels become clip units through
// the camera the graph is seen in ("_CameraHeight" pixels high,
// "_CameraAspect" height over width), not through the screen.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 4) in vec2 a_UV;
uniform mat4 u_MVP;
uniform int _From;
uniform int _FirstVisible;
uniform int _LastVisible;
uniform vec4 _FromPoint;
uniform float _LineWidth;
uniform float _DotWidth;
uniform vec4 _LineColor;
uniform vec4 _DotColor;
uniform float _CameraHeight;
uniform float _CameraAspect;
out vec4 v_Color;
out vec2 v_Corner;
flat out float v_Dot;
void Collapse() {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    v_Color = vec4(0.0);
    v_Corner = vec2(0.0);
    v_Dot = 0.0;
}
vec4 Project(vec3 p) { return u_MVP * vec4(p, 1.0); }
void main() {
    int index = int(floor(a_Tangent.w + 0.5));
    if (index < _FirstVisible || index > _LastVisible) {
        Collapse();
        return;
    }
    float height = max(_CameraHeight, 1.0);
    vec2 halfView = vec2(height / max(_CameraAspect, 1e-6), height) * 0.5;
    vec4 point = Project(a_Position);
    v_Corner = a_UV;
    if (index > _From) {
        v_Color = _DotColor;
        v_Dot = 1.0;
        point.xy += a_UV * _DotWidth * 0.5 / halfView * point.w;
        gl_Position = point;
        return;
    }
    bool last = index == _From;
    vec4 prev = Project(a_Normal), next = Project(last ? _FromPoint.xyz : a_Tangent.xyz);
    vec4 here = point;
    if (a_UV.x < 0.0 && index > _FirstVisible) here = mix(point, prev, 0.5);
    if (a_UV.x > 0.0) here = last ? next : mix(point, next, 0.5);
    vec2 along = (next.xy / next.w - prev.xy / prev.w) * halfView;
    if (dot(along, along) < 1e-12) along = vec2(1.0, 0.0);
    here.xy += normalize(vec2(-along.y, along.x)) * a_UV.y * _LineWidth * 0.5 / halfView * here.w;
    v_Color = _LineColor;
    v_Dot = 0.0;
    gl_Position = here;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Corner;
flat in float v_Dot;
out vec4 o_Color;
void main() {
    float r = v_Dot > 0.5 ? length(v_Corner) : abs(v_Corner.y);
    float edge = 1.0 - smoothstep(v_Dot > 0.5 ? 0.7 : 0.55, 1.0, r);
    if (edge <= 0.0) discard;
    o_Color = vec4(v_Color.rgb, v_Color.a * edge);
}
#endif
