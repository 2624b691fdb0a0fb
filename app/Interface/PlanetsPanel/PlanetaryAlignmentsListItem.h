/*
 * Declares the list row that shows one alignment and reports taps on its dates. The owner sets
 * DateClicked and calls SetState after Awake; the row then keeps the three dates, the provider and
 * the alignment's section and index, so that a later layout pass can fetch the planets again and
 * choose their icon size.
 */
#pragma once
#include <functional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ILocationProvider;
}

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetaryAlignmentsProvider;
class PlanetsPanelIconsLoader;

// One alignment: the start and end days at the sides, the best moment and its
// angle centred between two lines, and an icon per planet. Each date can be
// tapped; anywhere else on the row means the best moment.
class PlanetaryAlignmentsListItem : public Interface::Control {
public:
    using DateClickedHandler = std::function<void(double jdUtc)>;

    // Sets the slot an icon is centred in; the icon keeps its own width.
    Engine::Vector2 _iconSize{16, 24}; // x small, y normal
    float _iconsSpace = 4;
    float _lineSpace = 6;
    // These four are style keys, resolved through Styles on each press and release, not colour
    // values. Pressing swaps the two keys: the best date is accented at rest, the start and end
    // dates while held.
    std::string _dateNormalColor = "Text";
    std::string _datePressedColor = "Accent";
    std::string _bestNormalColor = "Accent";
    std::string _bestPressedColor = "Text";
    // Receives the start, end or best date, depending on what was tapped. It may be left empty.
    DateClickedHandler DateClicked;

    void Awake() override;
    void OnLayout() override;
    void SetState(const IPlanetaryAlignmentsProvider* provider, const Sky::ILocationProvider* places,
                  const PlanetsPanelIconsLoader* icons, int section, int index);

    double StartJd() const { return startJd_; }
    double EndJd() const { return endJd_; }
    double BestJd() const { return bestJd_; }
    // Reflects the last layout pass, so it is false until the row has been laid out.
    bool SmallIcons() const { return smallIcons_; }
    // Counts the icon nodes now in the row, which can be fewer than the alignment's planets; 0
    // without an icon box.
    int IconCount() const;
    Interface::Control* IconsControl() const { return _iconsControl.get(); }
    Interface::Button* RowButton() const { return _button.get(); }
    Interface::Button* StartButton() const { return _startButton.get(); }
    Interface::Button* EndButton() const { return _endButton.get(); }
    Interface::Button* BestButton() const { return _bestButton.get(); }
    Interface::SpriteText* StartNum() const { return _startNum.get(); }
    Interface::SpriteText* StartText() const { return _startText.get(); }
    Interface::SpriteText* EndNum() const { return _endNum.get(); }
    Interface::SpriteText* EndText() const { return _endText.get(); }
    Interface::SpriteText* BestDateText() const { return _bestDateText.get(); }
    Interface::SpriteText* BestDateAngle() const { return _bestDateAngle.get(); }
    Interface::Control* Line1() const { return _line1.get(); }
    Interface::Control* Line2() const { return _line2.get(); }

private:
    void Tap(double jdUtc);
    void LayoutControl();

    Engine::Ref<Interface::Control> _contentControl, _iconsControl;
    Engine::Ref<Interface::Button> _button;
    Engine::Ref<Interface::Control> _startDateControl, _endDateControl;
    Engine::Ref<Interface::SpriteText> _startNum, _startText, _endNum, _endText;
    Engine::Ref<Interface::Button> _startButton, _endButton, _bestButton;
    Engine::Ref<Interface::SpriteText> _bestDateText, _bestDateAngle;
    Engine::Ref<Interface::Control> _bestDateAngleControl;
    Engine::Ref<Interface::Control> _line1, _line2;

    // Not owned. Both are read again on layout passes, long after SetState has returned.
    const IPlanetaryAlignmentsProvider* _alignmentsProvider = nullptr;
    const PlanetsPanelIconsLoader* _iconsLoader = nullptr;
    int _section = 0, _index = 0;
    // Used only to decide between small and normal icons; it does not cap how many are made.
    const int _maxIconCount = 7;
    double startJd_ = 0, endJd_ = 0, bestJd_ = 0;
    bool smallIcons_ = false;
    bool _needLayout = true;
    // Size at the last layout that was carried out, against which OnLayout detects a change.
    Engine::Vector2 _prevSize;
};

} // namespace Morvane::Noctilo::PlanetsPanel
