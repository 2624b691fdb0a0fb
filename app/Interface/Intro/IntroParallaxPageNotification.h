#pragma once
#include "app/Interface/Intro/IntroParallaxPage.h"

namespace Morvane::Noctilo {

class MeshesGenerator;

// The intro's second page: allow notifications or decide later. It counts as
// passed when notifications are allowed or were already asked for, when the
// user answered here in this run, or once the first run is over. Main thread.
class IntroParallaxPageNotification : public IntroParallaxPage {
public:
    static constexpr const char* kTable = "intro";
    Engine::Ref<MeshesGenerator> _cometsGenerator;
    bool _passed = false;

    bool IsPagePassed() const override;
    void Init() override;

protected:
    void OnFirstButton() override;
    void OnSecondButton() override;
    void LayoutExtras(float width, float height) override;
};

} // namespace Morvane::Noctilo
