/*
 * Draws a Julian date as two clock hands plus a row of date and time cells that slides open. Awake
 * looks up the child nodes by name, and nearly everything later tolerates a missing one. Each
 * frame Update turns JD into hand angles and cell texts through UpdateTime, advances the two
 * animations, and while one runs has UpdateState turn their progress into widths and borders.
 * OnLayout then fades the cells by the room they really got. UpdateTime also sets the extra year
 * width that UpdateState reads, so it runs first.
 */
#include "app/Interface/TimeMachine/TimePicker.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/ITimeProvider.h"

#include <algorithm>
#include <array>

namespace Morvane::Noctilo {

namespace {

// The position in this list is the mode number passed to OnModeChanged; the last entry, 4, is also
// the fallback.
constexpr std::array<const char*, 5> kModes{"year", "month", "day", "hour", "minute"};

template <class T>
T* ComponentAt(Engine::SceneObject* root, std::string_view path) {
    auto* node = root->Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

void SetText(Interface::SpriteText* label, const std::string& text) {
    if (label) label->Text(text);
}

} // namespace

void TimePicker::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TimePicker>("Morvane.Noctilo.TimePicker").Inherit<Interface::Control>();
}

void TimePicker::Awake() {
    Control::Awake();
    timeProvider_ = ServiceInitializer::Instance<Sky::ITimeProvider>();
    audio_ = ServiceInitializer::Instance<IAudio>();
    for (auto* a : {&nowAnimation, &openAnimation}) {
        a->target = a->current = 0;
        // Finishing lays the control out once more at the animation's end value.
        a->OnFinish = [this] { UpdateState(); };
    }
    auto* self = sceneObject();
    Now = ComponentAt<Interface::Button>(self, "now");
    Clock = ComponentAt<Interface::Button>(self, "clock");
    for (auto* b : {Now, Clock}) {
        if (b) b->SetButtonStates(self->Find("normal"), self->Find("pressed"));
    }
    if (Now) Now->OnButtonClick.Subscribe([this](Interface::Button* b) { OnNowClick(b); });
    if (Clock) Clock->OnButtonClick.Subscribe([this](Interface::Button* b) { OnClockClick(b); });
    HourArrow = self->Find("clock/hourArrow");
    MinuteArrow = self->Find("clock/minuteArrow");
    Switcher = ComponentAt<Interface::TabControl>(self, "switcher");
    Year = ComponentAt<Interface::CheckBox>(self, "switcher/year");
    // Taken before UpdateTime ever changes the width; the year cell is always resized from this
    // value, so its extra space never adds up over frames.
    if (Year) yearInitialWidth_ = Year->DesignSize.x;
    YearText = ComponentAt<Interface::SpriteText>(self, "switcher/year/text");
    MonthText = ComponentAt<Interface::SpriteText>(self, "switcher/month/text");
    DayText = ComponentAt<Interface::SpriteText>(self, "switcher/day/text");
    HourText = ComponentAt<Interface::SpriteText>(self, "switcher/hour/text");
    MinuteText = ComponentAt<Interface::SpriteText>(self, "switcher/minute/text");
    AM = ComponentAt<Interface::SpriteText>(self, "switcher/am");
    if (Switcher) {
        Switcher->SelectElement("minute", true);
        // Only a tap raises the mode event: the tab control reports taps, not programmatic selections.
        Switcher->OnElementSelected.Subscribe(
            [this](Interface::TabControl*, Interface::Button*) { OnModeChanged.Raise(this, GetSelectedMode()); });
    }
    AmPm = Device::Is12HourFormat();
    if (AM) AM->SetActive(AmPm);
}

void TimePicker::Start() {
    Control::Start();
    UpdateState();
    started_ = true;
}

void TimePicker::OnApplicationPause(bool paused) {
    if (paused) return;
    // Read again on return because the user may have switched the device between 12 and 24 hours
    // meanwhile.
    AmPm = Device::Is12HourFormat();
    if (AM) AM->SetActive(AmPm);
    UpdateTime();
    UpdateState();
}

void TimePicker::Update() {
    Control::Update();
    UpdateTime();
    // Noted before the animations advance, so the frame in which one ends still gets its layout.
    const bool running = nowAnimation.Processing() || openAnimation.Processing();
    const float dt = Engine::Time::deltaTime();
    if (nowAnimation.Processing()) nowAnimation.Update(dt);
    if (openAnimation.Processing()) openAnimation.Update(dt);
    if (running) UpdateState();
}

void TimePicker::Animate(MathLib::AnimatedFloat& animation, bool open, float seconds) {
    const float target = open ? 1.0f : 0.0f;
    // Compares with the target, not the current value, so repeating a request in mid-run doesn't
    // restart it. A reversed request starts from wherever the animation stands.
    if (animation.target == target) return;
    animation.StartAnimation(target, animation.current, MathLib::Curve::Linear, seconds);
    // An instant change is laid out at once, without waiting for Update, which lays out only while
    // an animation runs.
    if (seconds == 0) UpdateState();
}

std::optional<float> TimePicker::OpenAnimationCurrent() const {
    if (!openAnimation.Processing()) return std::nullopt;
    return openAnimation.current;
}

float TimePicker::ClosedSize() const { return Clock ? Clock->DesignSize.x : 0; }

float TimePicker::OpenedSize() {
    if (!Switcher) return ClosedSize();
    return Switcher->get_sufficient_size(false, true).x + Switcher->BorderMin.x + Switcher->BorderMax.x;
}

bool TimePicker::Active() const { return sceneObject()->activeSelf(); }

// Showing and hiding both drop the opening animation to closed first, so the picker comes back
// closed whatever its state was. A call that changes nothing leaves the animation alone.
void TimePicker::Active(bool value) {
    if (Active() == value) return;
    openAnimation.StopAnimation();
    openAnimation.StartAnimation(0, openAnimation.current, MathLib::Curve::Linear, 0);
    UpdateState();
    sceneObject()->SetActive(value);
}

std::optional<std::string> TimePicker::SelectedMode() const {
    if (!Switcher || Switcher->Selected.empty()) return std::nullopt;
    return Switcher->Selected;
}

void TimePicker::SelectedMode(const std::string& name) {
    if (Switcher && Switcher->Selected != name) Switcher->SelectElement(name, true);
}

// No switcher, no selection or an unknown name all give 4, the minute mode.
int TimePicker::GetSelectedMode() const {
    const auto selected = SelectedMode();
    if (!selected) return 4;
    for (int i = 0; i < 4; ++i) {
        if (*selected == kModes[i]) return i;
    }
    return 4;
}

void TimePicker::SetSelectedMode(int mode) { SelectedMode(kModes[mode >= 0 && mode < 4 ? mode : 4]); }

std::string TimePicker::date_int(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// Years above 100 are plain numbers; lower ones need an era. Years count through zero, so 0 is 1
// BC and -99 is 100 BC, hence 1 - y.
std::string TimePicker::format_year(int y) {
    if (y > 100) return std::to_string(y);
    // The era's words go before the number in some languages ("公元50年"), so the
    // whole year comes from the table.
    const bool ad = y >= 1;
    std::string text = Localization::Localize(ad ? "COMMON_YEAR_AD_IN_DATE" : "COMMON_YEAR_BC_IN_DATE", "common");
    const std::string number = std::to_string(ad ? y : 1 - y);
    // 10 is the length of the placeholder; a text without it is returned unchanged.
    if (const std::size_t at = text.find("%{RT_YEAR}"); at != std::string::npos) text.replace(at, 10, number);
    return text;
}

std::pair<std::string, std::string> TimePicker::HourCells(int hour, bool amPm) {
    if (!amPm) return {date_int(hour), {}};
    // Midnight and noon both show 12: hour 0 gives "12" and "AM", 12 gives "12" and "PM", 15 gives
    // "03" and "PM".
    const int shown = hour > 12 ? hour - 12 : (hour == 0 ? 12 : hour);
    return {date_int(shown), hour >= 12 ? "PM" : "AM"};
}

void TimePicker::UpdateTime() {
    const auto& zone = timeProvider_ ? timeProvider_->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    const Astronomy::AstroDate date(JD, zone);
    // 30 degrees per whole hour, so 15 gives -450, the same position as 3. The minute hand takes 6
    // degrees per minute.
    if (HourArrow) HourArrow->transform()->SetLocalEulerAngles({0, 0, -30.0f * date.hour});
    if (MinuteArrow) MinuteArrow->transform()->SetLocalEulerAngles({0, 0, -6.0f * date.minute});
    // The hands follow JD even when closed, but the cells are written only while open or opening;
    // during closing they keep their last texts.
    if (openAnimation.target != 1) return;
    SetText(YearText, format_year(date.year));
    // From -99 down the BC number has at least three digits, so the cell grows by a tenth. A width
    // of 60 becomes 66 with a border of -6, which puts the growth on the min side.
    spaceForBC_ = date.year <= -99 ? yearInitialWidth_ / 10 : 0;
    if (Year) {
        Year->DesignSize.x = yearInitialWidth_ + spaceForBC_;
        Year->BorderMin.x = -spaceForBC_;
    }
    SetText(MonthText, date_int(date.month));
    SetText(DayText, date_int(date.day));
    const auto [hourText, amText] = HourCells(date.hour, AmPm);
    SetText(HourText, hourText);
    if (AmPm) SetText(AM, amText);
    SetText(MinuteText, date_int(date.minute));
}

void TimePicker::UpdateState() {
    const float o = openAnimation.current;
    const float n = nowAnimation.current;
    if (Switcher) Switcher->SetActive(o != 0);
    // Fully closed, only the clock's width counts; the now button and the switcher's border keep
    // their old values until it opens.
    if (o == 0) {
        DesignSize.x = ClosedSize();
        return;
    }
    const float height = DesignSize.y;
    if (Now) {
        Now->DesignSize.x = n * height;
        // Half the missing width goes before the button, so it grows from its middle: at n = 0.5
        // and height 40 it is 20 wide with a border of 10.
        Now->BorderMin.x = (1 - n) * height / 2;
    }
    if (Switcher) Switcher->BorderMin.x = spaceForBC_ + Switcher->BorderMax.x - (1 - n) * Switcher->DesignSize.y;
    // Must follow the border change above, because OpenedSize reads it. With closed 40, opened 240
    // and o = 0.25 the width is 30 + 60 = 90.
    DesignSize.x = (1 - o) * ClosedSize() + o * OpenedSize();
}

void TimePicker::OnLayout() {
    Control::OnLayout();
    if (AM) AM->SetActive(AmPm);
    // Brings the laid-out pixel width to design units, the scale of the sizes and borders below.
    const float width = size.x / PixelScale();
    if (Now) Now->SetActive(width - ClosedSize() > 0 && Now->DesignSize.x > 0);
    if (!Switcher) return;
    auto* row = Switcher->sceneObject();
    for (int i = 0; i < row->childCount(); ++i) {
        auto* c = row->GetChild(i)->GetComponent<Control>();
        if (!c || c->DesignSize.x <= 0) continue;
        // The cell's alpha is the share of it that fits: 15 units of room for a 60 wide cell give
        // 0.25. Cells without width were skipped above, which keeps the division valid.
        const float visible = width - Switcher->BorderMin.x - Switcher->BorderMax.x - c->BorderMin.x;
        c->alpha = std::clamp(visible / c->DesignSize.x, 0.0f, 1.0f);
    }
}

void TimePicker::PlayClick() {
    if (audio_) audio_->PlayClick();
}

void TimePicker::OnNowClick(Interface::Button* who) {
    PlayClick();
    OnButtonClick.Raise(this, who->sceneObject()->name());
    // Shows a JD changed by a handler right away instead of on the next frame.
    UpdateTime();
}

void TimePicker::OnClockClick(Interface::Button* who) {
    PlayClick();
    OnButtonClick.Raise(this, who->sceneObject()->name());
    // Toggled after the event, so handlers still see the state from before the tap.
    Opened(!Opened());
}

} // namespace Morvane::Noctilo
