/*
 * Sizes one star layer and passes its movement on to the component, doing nothing where a
 * reference is empty.
 */
#include "app/Interface/Intro/IntroParallaxStars.h"

#include "app/Interface/Intro/IntroParallaxComponent.h"
#include "app/Interface/Intro/MeshesGenerator.h"

namespace Morvane::Noctilo {

void IntroParallaxStars::LayoutStars(int pageCount, float width, float height) {
    const float scale = PixelScale();
    const float tall = height * static_cast<float>(pageCount);
    Anchor = {BOTH_SIDE, MAX_SIDE};
    DesignSize.y = tall;
    // Two pages of 800 make the field 1600 tall, with BorderMax.y at -800 and BorderMin.y at 800.
    // UpdateStartBorder comes last, once these borders are set.
    BorderMax.y = -0.5f * tall;
    BorderMin.y = -BorderMax.y;
    if (_starsGenerator) _starsGenerator->GenerateMeshes(width * scale, tall * scale);
    if (_component) _component->UpdateStartBorder();
}

void IntroParallaxStars::StartAnimation(float time, float delay) {
    // The component takes the delay first and the time second, the reverse of this method.
    if (_component) _component->StartAnimationAfter(delay, time);
}

void IntroParallaxStars::SetOffset(float offset) {
    if (_component) _component->_offset = offset;
}

} // namespace Morvane::Noctilo
