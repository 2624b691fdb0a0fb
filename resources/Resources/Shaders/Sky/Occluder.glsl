// The Sun's parts hide behind the Moon: the sky draws each body with its own
// depth range, so depth alone cannot tell. "_OccluderSphere" is the occluder's
// world centre and radius (radius 0: none), "_OccluderEye" the eye's world
// position; both are set by the Sun's surface for each camera.
uniform vec4 _OccluderSphere;
uniform vec4 _OccluderEye;

// 0 where the line of sight to this world point passes through the occluder first.
float Unoccluded(vec3 world) {
    if (_OccluderSphere.w <= 0.0) return 1.0;
    vec3 d = world - _OccluderEye.xyz;
    float len = length(d);
    if (len <= 0.0) return 1.0;
    vec3 dir = d / len;
    vec3 oc = _OccluderEye.xyz - _OccluderSphere.xyz;
    float b = dot(oc, dir);
    float c = dot(oc, oc) - _OccluderSphere.w * _OccluderSphere.w;
    float disc = b * b - c;
    if (disc < 0.0) return 1.0;
    float t = -b - sqrt(disc);
    return (t > 0.0 && t < len) ? 0.0 : 1.0;
}
