#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class SpriteText;
}
namespace Morvane::Sky {
class ILocationProvider;
}

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetsDataProvider;

// The strip above the scheme: the night's interval, how many planets are up
// that night and how many at most at once. The four texts shrink together
// until they fit beside the icon. Main thread only.
class PlanetsInfo : public Interface::Control {
public:
    float _iconSpace = 6;
    float _numTextSpace = 4;
    float _textNumSpace = 12;

    void Awake() override;
    void OnLayout() override;
    void UpdateControl();

    Interface::SpriteText* TimeText() const { return _time.get(); }
    Interface::SpriteText* TotalNum() const { return _planetsTotalNum.get(); }
    Interface::SpriteText* AtOnceNum() const { return _planetsAtOnceNum.get(); }

private:
    void Relayout();

    Engine::Ref<Interface::Control> _icon;
    Engine::Ref<Interface::SpriteText> _time;
    Engine::Ref<Interface::SpriteText> _planetsTotalNum, _planetsTotalText;
    Engine::Ref<Interface::SpriteText> _planetsAtOnceNum, _planetsAtOnceText;
    IPlanetsDataProvider* _planetsDataProvider = nullptr;
    Sky::ILocationProvider* _locationProvider = nullptr;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
};

} // namespace Morvane::Noctilo::PlanetsPanel
