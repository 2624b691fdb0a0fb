#pragma once
#include <optional>
#include <string>

#include "astronomy/AstroDate.h"
#include "common/Interface/Controls/Button.h"

namespace Morvane::Interface {

class SpriteText;

// A button showing a local date and time in separate cells; the owner sets
// localTime and each cell is rewritten only when its own field changes.
// Main thread only.
class TextClock : public Button {
public:
    std::string _characterSizeTag;
    bool UseAmPm = false;
    SpriteText* YearText = nullptr;
    SpriteText* MonthText = nullptr;
    SpriteText* DayText = nullptr;
    SpriteText* HourText = nullptr;
    SpriteText* MinuteText = nullptr;
    SpriteText* AM = nullptr;
    Astronomy::AstroDate localTime;
    Astronomy::AstroDate lastLocalTime;

    TextClock();
    void Awake() override;
    void Update() override;
    void OnLayout() override;
    void OnApplicationPause(bool paused) override;

    static std::optional<std::string> AmPmText(const Astronomy::AstroDate& date, bool amPm);
    static std::string Hour(const Astronomy::AstroDate& date, bool amPm);

private:
    float yearInitialWidth_ = 0;
};

} // namespace Morvane::Interface
