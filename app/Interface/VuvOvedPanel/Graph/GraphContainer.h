#pragma once
#include "app/Interface/VuvOvedPanel/Graph/ClockSubscription.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Morvane::Interface {
class Button;
class ButtonDisabled;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Sky {
class ITimeProvider;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class GraphControl;
class GraphProviderAltitude;

// The card's graph block: the date and time of the card's clock above the
// altitude graph, a Now button back to the present and a Sky button that
// carries the card's time and object to the sky view; its height and font
// sizes follow the card's expansion ratio. Main thread only.
class GraphContainer : public Interface::Control {
public:
    // What the Sky and Now buttons act on; the app's own services unless set.
    struct Services {
        std::function<void()> playClick;
        Sky::ITimeProvider* skyClock = nullptr;
        // Clears (none) or sets the sky's selection; absent when the sky has no selection.
        std::function<void(std::shared_ptr<Sky::SkyObject>)> select;
        // The object set's own record of an object, found by kind and id.
        std::function<std::shared_ptr<Sky::SkyObject>(const Sky::SkyObject&)> lookUp;
        std::function<void(std::shared_ptr<Sky::SkyObject>)> turnCamera;
        std::function<void()> goBack;
        std::function<void()> minimizeTop;
        std::function<bool(const Sky::SkyObject&)> isMilkyWayCentre;
        static Services FromRegistry();
    };

    Engine::Ref<GraphProviderAltitude> _graphProviderAltitude;
    Engine::Ref<Interface::Control> _graph;
    Engine::Ref<GraphControl> _graphControl;
    Engine::Ref<Interface::Control> _arrowControl;
    Engine::Ref<Interface::ButtonDisabled> _nowButton;
    Engine::Ref<Interface::Button> _skyButton;
    Engine::Ref<Interface::SpriteText> _dateText, _timeText;
    float _separatorHeight = 4;            // points
    Engine::Vector2 _graphHeight{80, 140}; // points at ratio 0 and 1
    Engine::Vector2 _timeFontSize{14, 18}; // at ratio 0 and 1
    float _dateTimeBorder = 12;            // points
    Services services;
    bool servicesSet = false;

    void Awake() override;
    void OnDestroy() override;
    Sky::ITimeProvider* TimeProvider() const { return clock_.Clock(); }
    void Init(Sky::ITimeProvider* timeProvider);
    void SetState(std::shared_ptr<Sky::SkyObject> skyObject, const std::string& colorTag);
    void LayoutControl(float width, float ratio);
    void IsAnimating(std::function<bool()> handler);
    void NowButtonClick();
    void SkyButtonClick();
    // The short date and medium time of jdUtc on the card clock's zone.
    void FormatTimeText(double jdUtc);

    static void RegisterComponentType();

private:
    void OnTimeChanged();

    ClockSubscription clock_;
    int nowListener_ = 0, skyListener_ = 0;
    std::shared_ptr<Sky::SkyObject> skyObject_;
};

} // namespace Morvane::Noctilo
