// The blur passes of the rectangles behind translucent panels. Pass 0 is a
// four-tap cone whose taps lie _Offset.x source texels out on the diagonals
// (also the shrinking copy of the screen region); passes 1 and 2 are the
// vertical and horizontal halves of a 7-tap Gaussian with taps _Parameter.x
// texels apart; passes 3 and 4 a cheaper Gaussian that reads two texels per
// bilinear tap, spread by _Parameter.x.
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
uniform vec4 _Offset;
out vec4 o_Color;
#if defined(BLUR_CONE)
void main() {
    vec2 o = _Offset.x / vec2(textureSize(_MainTex, 0));
    o_Color = (texture(_MainTex, v_UV + vec2(-o.x, -o.y)) + texture(_MainTex, v_UV + vec2(-o.x, o.y)) +
               texture(_MainTex, v_UV + vec2(o.x, o.y)) + texture(_MainTex, v_UV + vec2(o.x, -o.y))) * 0.25;
}
#else
vec2 Step() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
#if defined(BLUR_VERTICAL)
    return vec2(0.0, texel.y * abs(_Parameter.x));
#else
    return vec2(texel.x * abs(_Parameter.x), 0.0);
#endif
}
#if defined(BLUR_SGX)
// Gaussian weights folded in pairs: each tap falls between two texels.
const float kWeights[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);
const float kOffsets[3] = float[](0.0, 1.3846153846, 3.2307692308);
void main() {
    vec2 step = Step();
    vec4 sum = texture(_MainTex, v_UV) * kWeights[0];
    for (int i = 1; i < 3; ++i)
        sum += (texture(_MainTex, v_UV + step * kOffsets[i]) + texture(_MainTex, v_UV - step * kOffsets[i])) *
               kWeights[i];
    o_Color = sum;
}
#else
const float kWeights[4] = float[](0.324, 0.232, 0.0855, 0.0205);
void main() {
    vec2 step = Step();
    vec4 sum = texture(_MainTex, v_UV) * kWeights[0];
    for (int i = 1; i < 4; ++i)
        sum += (texture(_MainTex, v_UV + step * float(i)) + texture(_MainTex, v_UV - step * float(i))) * kWeights[i];
    o_Color = sum / (kWeights[0] + 2.0 * (kWeights[1] + kWeights[2] + kWeights[3]));
}
#endif
#endif
#endif
