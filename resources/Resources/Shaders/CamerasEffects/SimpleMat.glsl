// Compositing of the sky. Pass 0 copies _MainTex onto an immediate quad; pass 1
// lays the sky (_MainTex) over the camera picture (_RealTex): the picture shows
// through where the sky is transparent, dimmed towards _MinBlendLimit below the
// horizon mask and _MaxBlendLimit above it.
#include "CamerasEffects/QuadVertex"
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _RealTex;
uniform sampler2D _MaskTex;
uniform float _BlendLimit;
uniform float _MaxBlendLimit;
uniform float _MinBlendLimit;
uniform float _MaskLimit;
out vec4 o_Color;
void main() {
    vec4 sky = texture(_MainTex, v_UV);
#ifdef SIMPLEMAT_AR
    vec4 real = texture(_RealTex, v_UV);
    float above = max(texture(_MaskTex, v_UV).r, _MaskLimit);
    float keep = mix(_MinBlendLimit, _MaxBlendLimit, above);
    o_Color = vec4(sky.rgb + real.rgb * (1.0 - sky.a) * keep, 1.0);
#else
    o_Color = sky;
#endif
}
#endif
