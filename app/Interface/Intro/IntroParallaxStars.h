#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

class IntroParallaxComponent;
class MeshesGenerator;

// One layer of the intro's starry background: a field as tall as all pages,
// moved down a little at every page change, so that layers moving different
// distances give depth. Main thread.
class IntroParallaxStars : public Interface::Control {
public:
    Engine::Ref<MeshesGenerator> _starsGenerator;
    Engine::Ref<IntroParallaxComponent> _component;

    // Sizes in design units; the field is generated in pixels.
    void LayoutStars(int pageCount, float width, float height);
    void StartAnimation(float time, float delay);
    void SetOffset(float offset);
};

} // namespace Morvane::Noctilo
