/*
 * Declares the scrolling list of planets and the row it is made of. The list creates rows on
 * demand, and each row fills itself from the data provider and does its own column layout. The two
 * are tied together by a shared PlanetsPanelState and a click callback that the list passes on to
 * its rows.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ILocationProvider;
class ISkyObjectsInfoProvider;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetsDataProvider;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;

// One planet's row: icon, name, magnitude, the day's rise and set in the
// order they happen, and the zodiac constellation. A tap hands the planet to
// planetrail mode.
class PlanetListItem : public Interface::Control {
public:
    // The widest magnitude, measured with the language's own label before it.
    static constexpr double kMagnitudeSample = -22.2;
    // Sets the width of both time columns, whichever times the row really shows.
    static constexpr const char* kTimeSample = "22:22 PM";
    // Sets the width of the constellation column in the same way, so the column does not depend on
    // the name shown in it.
    static constexpr const char* kConstellationSample = "Schlangenträger";

    float _planetIconSize = 24;
    float _constellationIconSize = 20;
    // The size Relayout starts from; it may go down to 6 in a narrow row.
    float _textFontSize = 15;
    std::function<void(Interface::Button*)> PlanetListItemClicked;

    void Awake() override;
    void OnLayout() override;
    // Only the state is kept after the call; the other pointers are used while it runs, so the row
    // does not depend on their lifetime.
    void SetState(IPlanetsDataProvider* provider, Sky::ILocationProvider* places, Sky::ISkyObjectsInfoProvider* info,
                  const PlanetsPanelIconsLoader* icons, std::shared_ptr<PlanetsPanelState> state, int index);

    int PlanetId() const { return planetId_; }
    bool RiseIsFirst() const { return _riseIsFirst; }
    Interface::SpriteText* Title() const { return _title.get(); }
    Interface::SpriteText* Magnitude() const { return _magnitude.get(); }
    Interface::SpriteText* RiseText() const { return _riseText.get(); }
    Interface::SpriteText* SetText() const { return _setText.get(); }
    Interface::SpriteText* ConstellationText() const { return _constellationText.get(); }
    Interface::Control* RiseGroup() const { return _rise.get(); }
    Interface::Control* SetGroup() const { return _set.get(); }
    // The size chosen by the last completed Relayout, 0 before the first one.
    float FontSize() const { return fontSize_; }
    Interface::Button* RowButton() const { return _button.get(); }

private:
    void Relayout();

    Engine::Ref<Interface::Button> _button;
    Engine::Ref<Interface::Control> _contentControl;
    Engine::Ref<Interface::SpriteText> _title, _magnitude;
    Engine::Ref<Interface::Control> _rise, _riseIcon, _set, _setIcon;
    Engine::Ref<Interface::SpriteText> _riseText, _setText;
    Engine::Ref<Interface::Control> _constellationControl;
    Engine::Ref<Interface::SpriteText> _constellationText;
    // Created by SetState from the icon loader, at most once each per row, and null until then.
    Engine::Ref<Interface::Control> _planetIcon, _constellationIcon;
    std::shared_ptr<PlanetsPanelState> state_;
    // Stays -1 until SetState has had a provider; the panel takes a negative id to mean that no
    // planet is chosen.
    int planetId_ = -1;
    float fontSize_ = 0;
    bool _riseIsFirst = true;
    // Starts true so that the first layout pass places the parts even if the size has not changed.
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
};

// The seven planets of the chosen day, one row each; the scroll position is
// kept in the state, and turning the device puts the list back at the top.
class PlanetsList : public Interface::ListControl {
public:
    static constexpr const char* kItemTemplate = "Templates/Interface/PlanetsPanel/PlanetListItem";
    static constexpr float kRowHeight = 52;

    std::function<void(Interface::Button*)> PlanetListItemClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    // Neither this nor SetState touches existing rows; call UpdateControl afterwards to make them
    // with the new values.
    void SetProvider(std::shared_ptr<PlanetsPanelIconsLoader> icons) { _planetsPanelIconsLoader = std::move(icons); }
    void SetState(std::shared_ptr<PlanetsPanelState> state) { _planetsPanelState = std::move(state); }
    void UpdateControl();
    void OnOrientationChanged();

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int, int) override { return kRowHeight; }

private:
    // Looked up in Awake and not owned by the list; any of the three can be null, and the code
    // that uses them allows for that.
    IPlanetsDataProvider* _planetsDataProvider = nullptr;
    Sky::ILocationProvider* _locationProvider = nullptr;
    Sky::ISkyObjectsInfoProvider* _skyObjectsInfoProvider = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> _planetsPanelIconsLoader;
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    // Handles from Awake, needed in OnDestroy to end the subscriptions whose callbacks hold this
    // list.
    int orientationSubscription_ = 0, modeSubscription_ = 0;
};

} // namespace Morvane::Noctilo::PlanetsPanel
