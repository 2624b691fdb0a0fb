// Paints the corona's picture into its square: the ring runs from the limb
// (v = 0) to the square's edge (v = 1) around the turn (u). Streamers come
// from the noise, read along the turn with a slow drift; two layers at
// different scales keep them from looking combed. The mask gives the
// fall-off and the shape. The picture is premultiplied.
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _Color;
uniform float _AnimTime;
out vec4 o_Color;
void main() {
    float t = _AnimTime * 0.002;
    float a = texture(_MainTex, vec2(v_UV.x + t, v_UV.y * 0.7)).r;
    float b = texture(_MainTex, vec2(v_UV.x * 2.0 - t * 1.3, v_UV.y * 0.4 + 0.3)).r;
    float rays = 0.2 + 1.5 * a * (0.5 + 0.8 * b);
    float mask = texture(_MaskTex, v_UV).r;
    // A soft start at the limb so the edge of the ring never shows.
    float limb = smoothstep(0.0, 0.015, v_UV.y);
    float i = clamp(rays * mask * limb, 0.0, 1.0);
    // The inner corona is pearly white whatever the star; its colour shows further out.
    vec3 tint = mix(vec3(1.0, 0.97, 0.93), _Color.rgb, clamp(0.2 + 0.8 * v_UV.y, 0.0, 1.0));
    o_Color = vec4(tint * i, i);
}
#endif
