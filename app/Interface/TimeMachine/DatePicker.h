#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane {
namespace Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Interface {
class Button;
class ButtonDisabled;
class SpriteText;
} // namespace Interface
namespace Sky {
class ITimeProvider;
}
} // namespace Morvane

namespace Morvane::Noctilo {

// A compact day selector for day-based panels: the local date as text,
// a day back and forward, back to today, and the date alert. It keeps its own
// date and never touches the sky clock. Main thread only.
class DatePicker : public Interface::Control {
public:
    // "Morvane.Noctilo.DatePicker" without fields: the panel holding a picker wires its parts by name.
    static constexpr const char* kAlertButtonName = "DateButton";

    static void RegisterComponentType();

    using DateChangedHandler = Event<double, bool>; // jdUtc, now: jdUtc lies on today's local date

    // Set in the template.
    Interface::SpriteText* _dateText = nullptr;
    Interface::Button* _alertButton = nullptr;
    Interface::ButtonDisabled* _nowButton = nullptr;
    Interface::Button* _prevButton = nullptr;
    Interface::Button* _nextButton = nullptr;

    DateChangedHandler DateChanged;

    void Awake() override;

    void SetState(double jdUtc);
    double Jd() const { return jd_; }
    static std::string FormatDate(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& timeZone);
    bool IsToday(double jdUtc) const;

    void OnPrev();
    void OnNext();
    void OnNow();
    void OnAlert();

private:
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;
    void UpdateDate();
    void Changed(double jdUtc, bool now);

    Sky::ITimeProvider* timeProvider_ = nullptr;
    double jd_ = 0;
};

} // namespace Morvane::Noctilo
