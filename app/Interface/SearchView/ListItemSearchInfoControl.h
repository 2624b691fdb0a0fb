#pragma once
#include <optional>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {
class Sprite9;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Noctilo {

// One labelled icon of a search row's information line: the altitude, the
// rise or the set, with the Julian date the label shows.
class ListItemSearchInfoControl : public Interface::Control {
public:
    Interface::Sprite9* _icon = nullptr;
    Interface::SpriteText* _label = nullptr;

    Interface::Sprite9* Icon() const { return _icon; }
    Interface::SpriteText* Label() const { return _label; }
    const std::optional<double>& EventJD() const { return eventJD_; }
    void EventJD(std::optional<double> value) { eventJD_ = value; }

    // None keeps what is shown; 0 hides the control; a date shows its time in the zone.
    void SetTime(std::optional<double> jd, const Astronomy::AstronomyTimeZoneInfo& zone);
    void SetText(const std::string& text);
    void SetColor(const std::string& tag);
    bool IsShown() const;

private:
    std::optional<double> eventJD_;
};

} // namespace Morvane::Noctilo
