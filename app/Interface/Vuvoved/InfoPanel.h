#pragma once
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "sky/Objects/Appearance.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Interface {
class SpriteText;
}
namespace Morvane::Sky {
class INavigator;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::Vuvoved {

// A body's information block in the earlier Vuv Oved screen: a title and the
// rows rise, set and highest altitude of a day, the Sun's with its daylight
// between rise and set. Julian dates; 0 or less means none. Main thread.
class InfoPanel : public Interface::Control {
public:
    static constexpr float MinTextWightMultiplier = 4.5f;
    static constexpr float MaxTextWightMultiplier = 5.f;

    // A body's passage, rise and set of one local day; the Sun's set that
    // comes before its rise is replaced by the next day's set.
    struct Day {
        Sky::Appearance appearance;
        double rise = 0, set = 0;
    };
    static Day ComputeDay(Sky::SkyObject& object, double dayStart, Sky::INavigator& navigator,
                          const Astronomy::AstronomyTimeZoneInfo& zone, bool isSun);

    // Daylight as "h:mm": "24:00" for the Sun up all day, "-" without daylight.
    static std::string FormatSunlightPeriod(double rise, double set, double altitudeAtDayStart);
    // The altitude (degrees) to tenths, never below 0, with a degree sign; "-" when jdUtc is 0.
    static std::string FormatMaxAngle(double jdUtc, double altitude);

    // When the sky goes to for a tapped body: local noon without rise and set,
    // the one there is, the set (Sun) or rise on another day, and on today the
    // next of them still ahead, else the later one.
    static double SelectionTime(double rise, double set, double panelDay, double today, double now, bool isSun);

    // The body's main tag, "Sun", "Moon", "Venus" ...
    std::string planetName;
    Interface::SpriteText* title = nullptr;
    std::vector<Interface::Control*> field;
    std::vector<Interface::SpriteText*> infoValue;
    std::vector<Interface::Control*> infoIcon;
    Sky::Appearance Appearance;
    double RiseTime = 0, SetTime = 0;
    float titleHeight = 0, fieldHeight = 0, iconsHeight = 0;
    int titleSize = 0;
    bool _needMaxTextWightMultiplier = false;
    float MinSide = -1;

    static void RegisterComponentType();
    // "Rise", "Time", "Set", "Angle" for the Sun, "Rise", "Set", "Angle" otherwise.
    static std::vector<std::string> RowNames(const std::string& planetName);

    // Builds the title and rows, once; the sizes follow the screen.
    void Build();
    void OnLayout() override;
    // The day's rows for the object in the zone.
    void UpdateInfo(Sky::SkyObject& object, double dayStart, Sky::INavigator& navigator,
                    const Astronomy::AstronomyTimeZoneInfo& zone);
    // Heights and text sizes for a screen short side in points; nothing while it is unchanged.
    void SetSize(float shortSide);
    Engine::Vector2 Size() const;
    bool NeedMaxTextWightMultiplier() const;

private:
    bool built_ = false;
};

} // namespace Morvane::Noctilo::Vuvoved
