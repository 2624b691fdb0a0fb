/*
 * Declares the planets view as a control that owns no data of its own: it holds references to its
 * child controls, shares the panel's state with them and reaches the data through a provider. The
 * owner sets the handlers, then passes icons and a state; the accessors expose the parts for
 * outside use.
 */
#pragma once
#include <functional>
#include <memory>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class NavigationBar;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {
class DatePicker;
}

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetsDataProvider;
class PlanetsInfo;
class PlanetsList;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;
class PlanetsScheme;

// The planets view: the bar with back and the day picker, the night strip,
// the scheme with its slider, the button into the sky, and the planets list.
// Portrait stacks them; landscape puts the scheme left and the rest right.
class PlanetsControl : public Interface::Control {
public:
    float _infoWidthMax = 420;
    // Height of the scheme's band divided by its width. Relayout also divides by it, so it must
    // stay above zero.
    float _schemeAspect = 0.5f;
    float _spaceBeforeInfo = 10;
    float _spaceBeforeScheme = 10;
    float _spaceBeforInSkyButton = 8;
    float _spaceBeforeList = 10;
    // The side space at the screen's edges; landscape also puts one and a half of it on each side
    // of the middle.
    float _spaceNearList = 16;
    float _slideRowHeight = 36;
    float _buttonHeight = 36;

    // Each may be left empty; the tap then has no further effect.
    std::function<void()> ClosePanel, OpenPlanetaryAlignments, OpenPlanetsInSky;
    std::function<void(Interface::Button*)> PlanetListItemClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void SetProvider(std::shared_ptr<PlanetsPanelIconsLoader> icons);
    // Pass setCurrentJd true to redraw without a data request.
    void SetState(std::shared_ptr<PlanetsPanelState> state, bool setCurrentJd);
    void Reset();
    void UpdateControl();
    void OnDateChanged(double jdUtc, bool now);
    // Just raises the flag: the work is done in the next OnLayout, so several requests before it
    // cost one layout.
    void RequestLayout() { _needLayout = true; }

    PlanetsInfo* Info() const { return _planetsInfo.get(); }
    PlanetsScheme* Scheme() const { return _planetsScheme.get(); }
    PlanetsList* List() const { return _planetsList.get(); }
    DatePicker* Picker() const { return _datePicker.get(); }
    Interface::Button* PlanetrailButton() const { return _planetrailButton.get(); }
    Interface::Button* AlignmentsButton() const { return _planetaryAlignmentsButton.get(); }
    const std::shared_ptr<PlanetsPanelState>& State() const { return _planetsPanelState; }

private:
    void SetUpBar();
    void Relayout();
    float LayoutScheme(float width, bool portrait, float top, float H);

    Engine::Ref<Interface::Control> _backgroundDark;
    Engine::Ref<Interface::NavigationBar> _bar;
    Engine::Ref<Interface::Button> _planetaryAlignmentsButton;
    Engine::Ref<Interface::SpriteText> _planetaryAlignmentsText;
    Engine::Ref<Interface::Button> _planetrailButton;
    Engine::Ref<Interface::SpriteText> _planetrailText;
    Engine::Ref<PlanetsInfo> _planetsInfo;
    Engine::Ref<PlanetsScheme> _planetsScheme;
    Engine::Ref<Interface::Control> _schemeBackground;
    Engine::Ref<PlanetsList> _planetsList;
    Engine::Ref<DatePicker> _datePicker;

    // Not owned: it comes from the service registry, and OnDestroy compares it with the registered
    // one before touching it.
    IPlanetsDataProvider* _dataProvider = nullptr;
    // Shared with the scheme and the list, so a day written here by OnDateChanged is seen by them
    // too.
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    Engine::Vector2 _prevSize;
    // Starts true so that the first OnLayout lays out whatever the size is.
    bool _needLayout = true;
    // Ids of the two subscriptions; -1 means not subscribed, and OnDestroy skips it.
    int dataSubscription_ = -1, dateSubscription_ = -1;
};

} // namespace Morvane::Noctilo::PlanetsPanel
