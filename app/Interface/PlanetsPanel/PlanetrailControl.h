#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/Alerts/AlertReply.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
class ITimeProvider;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::StarSpotter {
class SpotterSwitcher;
}

namespace Morvane::Noctilo {
class SelectionScript;
class SkyViewerScript;
} // namespace Morvane::Noctilo

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetsDataProvider;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;

// The sky with the Sun, the Moon and the seven planets singled out: a bar of
// the nine bodies at the bottom of the main screen (a tap points the sky at
// one, a second tap lets it go), an info box with the selected body's
// coordinates at the sky clock's date, and a close button back to the planets
// panel. Selecting anything else in the sky asks whether to leave the mode.
// The main screen switches it on and off. Main thread only.
class PlanetrailControl : public Interface::Control {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/PlanetsPanel/PlanetrailControl";
    // Bodies of the bar's first row (Sun, Mercury, Venus, Moon); the other five form the second.
    static constexpr int kFirstRowCount = 4;
    // The marker's offset from its button's left and top borders.
    static constexpr float kMarkLeft = 8, kMarkUp = 6;

    using ClosePlanetrailHandler = std::function<void(std::shared_ptr<PlanetsPanelState> state, bool backToPanel)>;
    // Raised with backToPanel true from the close button, false when the user leaves for another object.
    ClosePlanetrailHandler ClosePlanetrail;
    // Asks the user whether to leave the mode; the app's alert unless set (tests answer it themselves).
    std::function<void(Alerts::AlertReply reply)> OfferToLeave;

    // Editor sizes, interface units.
    float _planetButtonsWidthMax = 420;
    float _planetButtonsSpace = 16;
    float _closebutonBorderMinY = 12;
    float _infoBorder = 12;
    float _planetsInBarSize = 44;
    // The top borders of the first and the second row.
    std::array<float, 2> _planetsInBarBorderMaxY{6, 40};
    // Left and right border of each text in the info box.
    float _infoTextBorder = 10;

    static void RegisterComponentType();

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    // Starts (or restarts) the mode with a state of the planets panel.
    void SetState(std::shared_ptr<PlanetsPanelState> state);
    // The hardware back key while the mode is on: the same as the close button.
    void BackClicked();
    void OnPlanetInBarButtonClick(int index);
    void OnSelectionChanged(const std::shared_ptr<Sky::SkyObject>& object);
    void UpdateJd();

    // Left border of bar button `index` of nine, for a bar `barWidth` wide with buttons `button` wide.
    static float ButtonLeft(int index, float barWidth, float button, float space);
    // Where the bar and the close button go in landscape, control width `width` (points): beside a
    // centred bar of at most `barMax` where the button and its two borders fit; else beside a bar
    // moved to the left border and narrowed, down to its five buttons and side spaces; else above it.
    struct BarPlace {
        float left = 0, width = 0;
        bool closeBeside = false;
    };
    static BarPlace LandscapeBar(float width, float barMax, float closeWidth, float border, float button, float space);

    Interface::Control* Info() const { return _info.get(); }
    Interface::Control* PlanetsBar() const { return _planetsBar.get(); }
    Interface::Button* CloseButton() const { return _closeButton.get(); }
    Interface::Control* Mark() const { return _markInBar.get(); }
    const std::vector<Engine::Ref<Interface::Button>>& PlanetsInBar() const { return _planetsInBar; }
    Interface::SpriteText* Title() const { return _title.get(); }
    Interface::SpriteText* Ra() const { return _ra.get(); }
    Interface::SpriteText* Dec() const { return _dec.get(); }
    Interface::SpriteText* Azm() const { return _azm.get(); }
    Interface::SpriteText* Alt() const { return _alt.get(); }
    const std::shared_ptr<PlanetsPanelState>& State() const { return _planetsPanelState; }
    // In portrait the info box stays below this control of the main screen (its time drum).
    void KeepInfoBelow(Interface::Control* above) { _infoAbove = above; }

private:
    void Init();
    void BackToPanel();
    void UpdateInfo();
    void UpdateMark();
    void LayoutBar();
    void LayoutInfo();
    // The info box's top border: `_infoBorder` below the control it keeps below, in portrait.
    float InfoTop();
    void SelectPlanet(std::int32_t id);
    bool Portrait() const;
    double SkyJd() const;

    Engine::Ref<Interface::Control> _info;
    Engine::Ref<Interface::SpriteText> _title, _raTitle, _ra, _decTitle, _dec, _azmTitle, _azm, _altTitle, _alt;
    Engine::Ref<Interface::Control> _planetsBar;
    Engine::Ref<Interface::Control> _markInBar;
    Engine::Ref<Interface::Button> _closeButton;
    Engine::Ref<Interface::Control> _infoAbove;
    // In landscape the close button stands beside the bar when there is room, else above it.
    bool closeBesideBar_ = false;
    std::vector<Engine::Ref<Interface::Button>> _planetsInBar;

    IPlanetsDataProvider* _planetsDataProvider = nullptr;
    Sky::ISkyObjectsInfoProvider* _skyObjectsInfoProvider = nullptr;
    Sky::ITimeProvider* _timeProvider = nullptr;
    Engine::Ref<SelectionScript> _selection;
    Engine::Ref<SkyViewerScript> _skyViewer;
    StarSpotter::SpotterSwitcher* _spotterSwitcher = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> _iconsLoader;
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    bool _init = false;
    std::string styleMode_;
    int timeSubscription_ = -1, selectionSubscription_ = -1;
};

} // namespace Morvane::Noctilo::PlanetsPanel
