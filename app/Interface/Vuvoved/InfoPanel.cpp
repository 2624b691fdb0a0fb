/*
 * Shows one body's day as a title above a column of rows: rise, set and the altitude at the
 * appearance's max moment, with the length of daylight added for the Sun. UpdateInfo gets the
 * times from ComputeDay, writes them into the rows and then picks the narrow or wide panel, while
 * OnLayout sizes and stacks the rows from the screen's short side. Both call Build first, which
 * creates the children once. Times are Julian dates, and a rise or set of zero or less means there
 * is no such event.
 */
#include "app/Interface/Vuvoved/InfoPanel.h"

#include <algorithm>
#include <cmath>

#include "astronomy/AstroDate.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/DotNetFormat.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"

namespace Morvane::Noctilo::Vuvoved {

namespace {
// One millisecond in days, the unit of the Julian dates compared with it.
constexpr double kMillisecond = 1.0 / 86'400'000;
} // namespace

InfoPanel::Day InfoPanel::ComputeDay(Sky::SkyObject& object, double dayStart, Sky::INavigator& navigator,
                                     const Astronomy::AstronomyTimeZoneInfo& zone, bool isSun) {
    using Calc = Sky::SkyObjectCalculator;
    Day d;
    d.appearance = Calc::GetTodayAppearance(object, dayStart, navigator, zone);
    d.rise = Calc::GetTodayRiseTime(object, dayStart, navigator, zone);
    d.set = Calc::GetTodaySetTime(object, dayStart, navigator, zone, 0);
    // The Sun can set shortly after midnight and rise later the same day. With set at dayStart +
    // 0.05 and rise at dayStart + 0.2, the next day's set, near dayStart + 1.05, is taken instead,
    // so that set minus rise is the daylight that follows this rise. Other bodies keep a set that
    // comes before the rise.
    if (isSun && d.set > 0 && d.rise > 0 && d.set < d.rise)
        d.set = Calc::GetTodaySetTime(object, dayStart + 1, navigator, zone, 0);
    return d;
}

// Without a rise or a set, the altitude at the start of the day tells a day of constant light from
// one of constant dark: above zero gives "24:00", otherwise "-". A single event or a length that
// is not positive also gives "-".
std::string InfoPanel::FormatSunlightPeriod(double rise, double set, double altitudeAtDayStart) {
    const bool hasRise = rise > 0, hasSet = set > 0;
    if (!hasSet && !hasRise && altitudeAtDayStart > 0) return "24:00";
    if (!hasRise || !hasSet || set - rise <= 0) return "-";
    // Hours and minutes are cut, not rounded: a length of 0.5625 days is 13.5 hours, so 13 and 810
    // % 60 = 30 give "13:30".
    const double h = (set - rise) * 24;
    const auto hours = static_cast<long long>(h);
    const auto minutes = static_cast<long long>(h * 60) % 60;
    return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// Zero stands for no max moment. The altitude is rounded to tenths, 45.26 becoming 45.3, and one
// below the horizon shows as 0.
std::string InfoPanel::FormatMaxAngle(double jdUtc, double altitude) {
    if (jdUtc == 0) return "-";
    double tenths = std::floor(altitude * 10 + 0.5) / 10;
    if (tenths < 0) tenths = 0;
    return Engine::DotNetFormat::Format("{0}", tenths + 0.0) + "\u00B0";
}

double InfoPanel::SelectionTime(double rise, double set, double panelDay, double today, double now, bool isSun) {
    const bool hasRise = rise > 0, hasSet = set > 0;
    if (!hasRise && !hasSet) return today + 0.5;
    if (!hasSet) return rise;
    if (!hasRise) return set;
    if (std::fabs(panelDay - today) >= kMillisecond) return isSun ? set : rise;
    if (rise > now && set > now) return std::min(rise, set);
    if (rise > now) return rise;
    if (set > now) return set;
    return std::max(rise, set);
}

void InfoPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfoPanel>("Morvane.Noctilo.Vuvoved.InfoPanel")
        .Inherit<Interface::Control>()
        .Field("planetName", &InfoPanel::planetName);
}

// UpdateInfo addresses rows by position: rise first, set next to last, angle last, and the Sun's
// daylight at index 1. A change of order here must be matched there. The names also form the icon
// template paths.
std::vector<std::string> InfoPanel::RowNames(const std::string& planetName) {
    if (planetName == "Sun") return {"Rise", "Time", "Set", "Angle"};
    return {"Rise", "Set", "Angle"};
}

namespace {

// Falls back to a bare node when the template can't be loaded, and adds the text component if the
// node lacks one, so callers use the result unchecked.
Interface::SpriteText* MakeText(const char* templatePath, const char* name, Engine::SceneObject* parent) {
    Engine::SceneObject* node = nullptr;
    if (auto original = Engine::Template::Load(templatePath)) node = Engine::Instantiate(original, parent->transform());
    if (!node) node = Engine::SceneObject::Create(name, parent);
    node->SetName(name);
    node->SetLayerRecursively(parent->layer());
    auto* text = node->GetComponent<Interface::SpriteText>();
    if (!text) text = node->AddComponent<Interface::SpriteText>();
    return text;
}

} // namespace

// planetName has to be set before the first call, because the title and the set of rows are fixed
// then.
void InfoPanel::Build() {
    if (built_) return;
    built_ = true;
    title = MakeText("Templates/VuvOved/Title", "title", sceneObject());
    title->Text(Localization::Localize("name_" + planetName, "name"));
    title->horizontalAlignment = Interface::SpriteText::HorizontalAlignment::Left;
    title->Anchor = {BOTH_SIDE, MAX_SIDE};
    for (const auto& row : RowNames(planetName)) {
        Engine::SceneObject* node = nullptr;
        if (auto original = Engine::Template::Load("Templates/Vuvoved/LiveField"))
            node = Engine::Instantiate(original, transform());
        if (!node) node = Engine::SceneObject::Create(row, sceneObject());
        node->SetName(row);
        node->SetLayerRecursively(sceneObject()->layer());
        auto* control = node->GetComponent<Control>();
        if (!control) control = node->AddComponent<Control>();
        control->Anchor = {BOTH_SIDE, MAX_SIDE};
        Interface::SpriteText* value = nullptr;
        if (auto* child = node->transform()->Find("value"))
            value = child->sceneObject()->GetComponent<Interface::SpriteText>();
        if (!value) value = MakeText("Templates/Text", "value", node);
        value->horizontalAlignment = Interface::SpriteText::HorizontalAlignment::Left;
        value->Anchor = {BOTH_SIDE, CENTER};
        value->Text("-");
        Control* icon = nullptr;
        if (auto original = Engine::Template::Load("Templates/Vuvoved/" + row + "Icon")) {
            auto* iconNode = Engine::Instantiate(original, node->transform());
            icon = iconNode ? iconNode->GetComponent<Control>() : nullptr;
        }
        if (icon) {
            icon->Anchor = {MIN_SIDE, value->Anchor[1]};
            // The tallest icon becomes the lower limit for title and row heights in SetSize.
            iconsHeight = std::max(iconsHeight, icon->DesignSize.y);
            // Starts the text right of the icon with a gap of 5% of its width.
            value->BorderMin.x = icon->DesignSize.x * 1.05f;
        }
        field.push_back(control);
        infoValue.push_back(value);
        // Null when the row has no icon, which keeps the three lists aligned by index.
        infoIcon.push_back(icon);
    }
}

void InfoPanel::SetSize(float shortSide) {
    // The sizes go to the rows, so the rows come first; a size set before them would be kept and never applied.
    Build();
    if (shortSide == MinSide) return;
    MinSide = shortSide;
    // Sizes shrink in proportion below a short side of 640 and stop growing above it. Unless icons
    // are taller, 640 gives a title height of 28, rows of 35 and a title text of 24; 320 gives 14,
    // 18 and 12.
    const float k = std::min(shortSide / 640.f, 1.f);
    titleHeight = std::floor(std::max(iconsHeight, k * 28 + 0.5f));
    fieldHeight = std::floor(std::max(iconsHeight, k * 35 + 0.5f));
    titleSize = static_cast<int>(std::floor(k * 24 + 0.5f));
    if (title) {
        title->BaseCharacterSize(titleSize);
        title->DesignSize.y = static_cast<float>(titleSize);
    }
    for (auto* value : infoValue) {
        value->BaseCharacterSize(titleSize - 2);
        value->DesignSize.y = static_cast<float>(titleSize);
    }
}

Engine::Vector2 InfoPanel::Size() const {
    const float width = fieldHeight * (_needMaxTextWightMultiplier ? MaxTextWightMultiplier : MinTextWightMultiplier);
    return {width, titleHeight + fieldHeight * static_cast<float>(field.size())};
}

// Text width is in pixels, so it is divided by the scale to compare in design units, with the
// floor on the scale preventing division by zero. The limit is always the narrow width, so the
// answer does not depend on the multiplier now in use.
bool InfoPanel::NeedMaxTextWightMultiplier() const {
    for (auto* value : infoValue) {
        const float scale = std::max(value->PixelScale(), 1e-3f);
        if (value->RealTextWidth() / scale + value->BorderMin.x > fieldHeight * MinTextWightMultiplier) return true;
    }
    return false;
}

void InfoPanel::OnLayout() {
    Build();
    const float scale = std::max(PixelScale(), 1e-3f);
    SetSize(std::min<float>(Engine::Screen::width(), Engine::Screen::height()) / scale);
    // Replaces the text-size height that SetSize gives the title with the full height of its band.
    if (title) title->DesignSize.y = titleHeight;
    for (std::size_t i = 0; i < field.size(); ++i) {
        field[i]->DesignSize.y = fieldHeight;
        // Offsets each row from the top by the title and the rows above it: 28, 63 and 98 at full
        // size.
        field[i]->BorderMax.y = titleHeight + fieldHeight * static_cast<float>(i);
    }
}

void InfoPanel::UpdateInfo(Sky::SkyObject& object, double dayStart, Sky::INavigator& navigator,
                           const Astronomy::AstronomyTimeZoneInfo& zone) {
    Build();
    const bool isSun = planetName == "Sun";
    const Day day = ComputeDay(object, dayStart, navigator, zone, isSun);
    Appearance = day.appearance;
    RiseTime = day.rise;
    SetTime = day.set;
    auto timeText = [&zone](double jdUtc) {
        if (jdUtc <= 0) return std::string("-");
        return Sky::Formatters::AstroDateFormatter::FormatTime(Astronomy::AstroDate(jdUtc, zone),
                                                               Sky::Formatters::AstroDateFormatter::Style::Short);
    };
    const std::size_t rows = infoValue.size();
    infoValue[0]->Text(timeText(RiseTime));
    infoValue[rows - 2]->Text(timeText(SetTime));
    // Only the Sun has four rows; for other bodies index 1 is the set time.
    if (isSun)
        infoValue[1]->Text(FormatSunlightPeriod(RiseTime, SetTime, object.GetCorrectedAltitude(dayStart, navigator)));
    const double max = Appearance.max;
    infoValue[rows - 1]->Text(FormatMaxAngle(max, max != 0 ? object.GetCorrectedAltitude(max, navigator) : 0));
    // Measured last, since the width depends on the texts just written.
    _needMaxTextWightMultiplier = NeedMaxTextWightMultiplier();
}

} // namespace Morvane::Noctilo::Vuvoved
