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
