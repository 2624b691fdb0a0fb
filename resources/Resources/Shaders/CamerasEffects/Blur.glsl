// Blur of the sky for frosted panels. Pass 0 shrinks _MainTex into a smaller
// target, averaging the source texels under each target texel (_Parameter.z
// source texels per target texel); passes 1 and 2 are the vertical and the
// horizontal halves of a 7-tap Gaussian whose taps lie _Parameter.y and
// _Parameter.x source texels apart.
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
out vec4 o_Color;
#if defined(BLUR_DOWNSAMPLE)
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    // Bilinear taps two texels apart cover the footprint in n x n reads.
    int n = max(1, int(_Parameter.z * 0.5 + 0.5));
    vec2 origin = v_UV - texel * (float(n) - 1.0);
    vec4 sum = vec4(0.0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) sum += texture(_MainTex, origin + texel * vec2(2 * x, 2 * y));
    o_Color = sum / float(n * n);
}
#else
const float kWeights[4] = float[](0.324, 0.232, 0.0855, 0.0205);
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
#if defined(BLUR_VERTICAL)
    vec2 step = vec2(0.0, texel.y * _Parameter.y);
#else
    vec2 step = vec2(texel.x * _Parameter.x, 0.0);
#endif
    vec4 sum = texture(_MainTex, v_UV) * kWeights[0];
    for (int i = 1; i < 4; ++i)
        sum += (texture(_MainTex, v_UV + step * float(i)) + texture(_MainTex, v_UV - step * float(i))) * kWeights[i];
    o_Color = sum / (kWeights[0] + 2.0 * (kWeights[1] + kWeights[2] + kWeights[3]));
}
#endif
#endif
