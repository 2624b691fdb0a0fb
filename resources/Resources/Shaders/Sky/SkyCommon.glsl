// Shared by the sky's shaders: the projection, the screen and night mode.
// "_ProjectionQuality" above 0.5 takes the layer's own double-built "mvp1"
// (exact far from the origin), else the engine's matrix.
// "_DeviceScreenParams" is (width, height, aspect, pixel scale).
#pragma multi_compile _ NIGHTMODE_ON
uniform float _ProjectionQuality;
uniform mat4 u_MVP;
uniform mat4 mvp1;
uniform vec4 _DeviceScreenParams;

vec4 SkyProject(vec3 position) { return (_ProjectionQuality > 0.5 ? mvp1 : u_MVP) * vec4(position, 1.0); }
// Layers that always carry their own matrix (stars, far rings).
vec4 SkyProjectOwn(vec3 position) { return mvp1 * vec4(position, 1.0); }

// Night mode keeps the eye dark-adapted: everything in shades of red.
vec4 SkyNight(vec4 c) {
#ifdef NIGHTMODE_ON
    return vec4(max(c.r, max(c.g, c.b)), 0.0, 0.0, c.a);
#else
    return c;
#endif
}

// How far a body's unlit side lets the sky through, from the day dome's
// opacity: the sky's light lies in front of the body, so once twilight shows
// at all a dark limb is the sky's colour, not a darker disc on it; at night
// the disc stays opaque and hides the stars behind it.
float SkySeeThrough(float dayAlpha) { return clamp(dayAlpha * 6.0, 0.0, 1.0); }

// A default globe may be drawn as the cap of its unit sphere that the camera
// sees: "_GlobeEye" is then the camera in the globe's own space with w = 1,
// or the unit way towards a camera at infinity with w = 2 (w = 0 for any other
// mesh). The cap's flat triangles lie inside the sphere, so each pixel takes
// the sphere's own point on its sight line, and the texture coordinates the
// default sphere lays out there (u east from longitude -180, v north).
uniform vec4 _GlobeEye;
bool GlobeCapDrawn() { return _GlobeEye.w > 0.5; }
// The sphere's point behind `local`, a point of the cap; `local` itself otherwise.
vec3 GlobeSurfacePoint(vec3 local) {
    if (_GlobeEye.w < 0.5) return local;
    // From the cap's point, not the far eye, so every term stays near 1 in size.
    vec3 g = _GlobeEye.w > 1.5 ? -_GlobeEye.xyz : normalize(local - _GlobeEye.xyz);
    float b = dot(local, g);
    return local - g * (b + sqrt(max(b * b + 1.0 - dot(local, local), 0.0)));
}
#ifdef FRAGMENT
// The maps' coordinates at `point` (from GlobeSurfacePoint); `meshUV`, the
// mesh's own, off the cap. u jumps by a whole turn at its wrap, which would
// send the screen gradients and so the mip level there to the smallest map: a
// quad of pixels astride it takes u half a turn on instead (the maps repeat),
// whose own wrap lies half a turn away. The choice is made for the whole quad, as
// a pixel whose neighbours across the wrap are diagonal sees it only in theirs.
vec2 GlobeCoordinates(vec3 point, vec2 meshUV) {
    if (_GlobeEye.w < 0.5) return meshUV;
    vec3 n = normalize(point);
    vec2 uv = vec2(atan(n.z, n.x) * 0.15915494 + 0.5, asin(clamp(n.y, -1.0, 1.0)) * 0.31830989 + 0.5);
    float astride = step(0.5, fwidth(uv.x));
    astride = max(astride, step(0.5, fwidth(astride)));
    if (astride > 0.5) uv.x = fract(uv.x + 0.5) - 0.5;
    return uv;
}
// A map at the globe's coordinates, scaled by st.xy and moved by st.zw.
vec4 GlobeTexture(sampler2D map, vec2 uv, vec4 st) { return texture(map, uv * st.xy + st.zw); }
#endif
