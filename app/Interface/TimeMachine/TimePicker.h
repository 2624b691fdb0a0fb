#pragma once
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"

namespace Morvane {
class IAudio;
namespace Interface {
class Button;
class CheckBox;
class SpriteText;
class TabControl;
} // namespace Interface
namespace Sky {
class ITimeProvider;
}
} // namespace Morvane

namespace Morvane::Noctilo {

// The clock in the corner of the sky screen. Closed it shows the sky's local
// time with two hands; opened it slides out year ... minute cells that double
// as the tabs choosing the time drum's step. It never sets the clock itself:
// the owner writes JD every frame and reacts to the two events. Main thread only.
class TimePicker : public Interface::Control {
public:
    using OnButtonClickDelegate = Event<TimePicker*, const std::string&>; // who, button node name
    using OnModeChangedDelegate = Event<TimePicker*, int>;                // who, mode index

    double JD = 0; // UTC Julian date shown
    bool AmPm = false;
    OnButtonClickDelegate OnButtonClick;
    OnModeChangedDelegate OnModeChanged;
    Interface::Button* Now = nullptr;
    Interface::Button* Clock = nullptr;
    MathLib::AnimatedFloat nowAnimation;
    MathLib::AnimatedFloat openAnimation;
    Engine::SceneObject* HourArrow = nullptr;
    Engine::SceneObject* MinuteArrow = nullptr;
    Interface::TabControl* Switcher = nullptr;
    Interface::CheckBox* Year = nullptr;
    Interface::SpriteText* YearText = nullptr;
    Interface::SpriteText* MonthText = nullptr;
    Interface::SpriteText* DayText = nullptr;
    Interface::SpriteText* HourText = nullptr;
    Interface::SpriteText* MinuteText = nullptr;
    Interface::SpriteText* AM = nullptr;

    static void RegisterComponentType();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnLayout() override;

    bool Opened() const { return openAnimation.target == 1; }
    void Opened(bool value) { Animate(openAnimation, value, 0.5f); }
    void OpenImmediately(bool opened) { Animate(openAnimation, opened, 0); }
    bool NowOpened() const { return nowAnimation.target == 1; }
    void NowOpened(bool value) { Animate(nowAnimation, value, 0.5f); }
    bool IsClosed() const { return !openAnimation.Processing() && openAnimation.target == 0; }
    std::optional<float> OpenAnimationCurrent() const;
    float ClosedSize() const;
    float OpenedSize();
    bool Active() const;
    void Active(bool value);
    Interface::Button* ClockButton() const { return Clock; }
    std::optional<std::string> SelectedMode() const;
    void SelectedMode(const std::string& name);
    int GetSelectedMode() const;
    void SetSelectedMode(int mode);

    void UpdateTime();
    void UpdateState();

    static std::string date_int(int i);
    static std::string format_year(int y);
    // The hour cell and the AM/PM cell for an hour 0..23; the second is empty in 24-hour mode.
    static std::pair<std::string, std::string> HourCells(int hour, bool amPm);

private:
    void Animate(MathLib::AnimatedFloat& animation, bool open, float seconds);
    void OnNowClick(Interface::Button* who);
    void OnClockClick(Interface::Button* who);
    void PlayClick();

    Sky::ITimeProvider* timeProvider_ = nullptr;
    IAudio* audio_ = nullptr;
    float spaceForBC_ = 0;
    float yearInitialWidth_ = 0;
    bool started_ = false;
};

} // namespace Morvane::Noctilo
