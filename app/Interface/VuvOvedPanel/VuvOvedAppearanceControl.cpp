/*
 * Fills a small panel of title, time and azimuth texts for one object, either with a rise, set or
 * highest-point event or with a sentence for a day type. Both SetState forms start from Clear, so
 * nothing from the previous state remains in the texts. The azimuth's symbol, value and visibility
 * flag are kept, because AnimateAlpha rebuilds that text as it fades. LayoutControl picks a
 * character size from the available width and reports the widest text.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "common/EngineLib/ColorHexExtension.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Noctilo::VuvOved {

using Interface::SpriteText;

namespace {
void Show(SpriteText* text, bool shown) {
    if (text) text->sceneObject()->SetActive(shown);
}
} // namespace

std::string VuvOvedAppearanceControl::WholeDegrees(double degrees) {
    return Sky::Formatters::FormatUtils::DegreeToString(degrees, false, Sky::Formatters::FormatType::Short);
}

// Day types without a branch of their own get the below-horizon text, so a newly added type would
// show that as well.
std::string VuvOvedAppearanceControl::DayText(VuvOvedDayType dayType) {
    const char* tag = "SKY_LIVE_BELOW_HORIZON_TEXT";
    if (dayType == VuvOvedDayType::PolarDay) tag = "SKY_LIVE_POLAR_DAY_TEXT";
    else if (dayType == VuvOvedDayType::PolarNight) tag = "SKY_LIVE_POLAR_NIGHT_TEXT";
    else if (dayType == VuvOvedDayType::AboveHorizon) tag = "SKY_LIVE_ABOVE_HORIZON_TEXT";
    return Localization::Localize(tag, "main");
}

// The highest point reads as its mark followed by the altitude mark and whole degrees in brackets,
// with the altitude taken at the event's own date. Rise and set give just their mark, as their
// time and azimuth have separate texts.
std::string VuvOvedAppearanceControl::EventLabel(const std::shared_ptr<Sky::SkyObject>& skyObject,
                                                 const VuvOvedAppearance& appearance, IVuvOvedProvider& provider) {
    const auto [type, jd] = appearance;
    if (type == VuvOvedAppearanceType::Max)
        return Engine::DotNetFormat::Format("{0} ({1} {2})",
                                            Symbols::ToUtf8(provider.GetSymbol(skyObject, SymbolType::Max)),
                                            Symbols::ToUtf8(provider.GetSymbol(skyObject, SymbolType::Altitude)),
                                            WholeDegrees(provider.GetAltitude(skyObject, jd)));
    // Whatever is neither Max nor Rise is treated as Set.
    const auto kind = type == VuvOvedAppearanceType::Rise ? SymbolType::Rise : SymbolType::Set;
    return Symbols::ToUtf8(provider.GetSymbol(skyObject, kind));
}

void VuvOvedAppearanceControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedAppearanceControl>("Morvane.Noctilo.VuvOved.VuvOvedAppearanceControl")
        .Inherit<Interface::Control>()
        .Field("_title", &VuvOvedAppearanceControl::_title)
        .Field("_time", &VuvOvedAppearanceControl::_time)
        .Field("_azm", &VuvOvedAppearanceControl::_azm)
        .Field("_colorTag", &VuvOvedAppearanceControl::_colorTag)
        .Field("_width", &VuvOvedAppearanceControl::_width)
        .Field("_textSize", &VuvOvedAppearanceControl::_textSize);
}

// Resets the azimuth state along with the texts, so a fade can't bring back an old value. The fade
// level alpha_ is kept on purpose for the next state. The stored name is later joined to
// `_colorTag` to find the azimuth symbol's colour.
void VuvOvedAppearanceControl::Clear(const std::shared_ptr<Sky::SkyObject>& skyObject, IVuvOvedProvider& provider) {
    for (auto* text : {_title.get(), _time.get(), _azm.get()})
        if (text) text->Text("");
    azmValue_.clear();
    showsAzimuth_ = false;
    objectNameValue_ = provider.GetName(skyObject);
    if (_title) _title->SetColor(Interface::Styles::Instance().ColorByKey(ColorKey()));
}

// showsAzimuth_ stays false after Clear, so AnimateAlpha won't reactivate the azimuth hidden here.
void VuvOvedAppearanceControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, VuvOvedDayType dayType,
                                        IVuvOvedProvider& provider) {
    Clear(skyObject, provider);
    if (_title) _title->Text(DayText(dayType));
    Show(_time.get(), false);
    Show(_azm.get(), false);
}

void VuvOvedAppearanceControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject,
                                        const VuvOvedAppearance& appearance, bool isShortFormat,
                                        IVuvOvedProvider& provider) {
    Clear(skyObject, provider);
    const double jd = appearance.second;
    if (_title) _title->Text(EventLabel(skyObject, appearance, provider));
    if (_time) {
        _time->Text(Sky::Formatters::AstroDateFormatter::FormatTime(provider.GetAstroDate(jd),
                                                                    Sky::Formatters::AstroDateFormatter::Style::Short));
        // Needed because a preceding day-type state may have deactivated the time text.
        Show(_time.get(), true);
    }
    azmValue_ = WholeDegrees(provider.GetAzimuth(skyObject, jd));
    azimuthSymbol_ = provider.GetSymbol(skyObject, SymbolType::Azimuth);
    if (_azm) {
        showsAzimuth_ = !isShortFormat;
        // Drawn with the last fade level, so a state set in the middle of a fade matches it.
        UpdateColorizedText(*_azm, alpha_, azimuthSymbol_, azmValue_);
        // Must follow UpdateColorizedText, which activates the text whenever alpha is above 0. In
        // the short format the text is filled but hidden, and showsAzimuth_ keeps later fades from
        // showing it.
        if (isShortFormat) Show(_azm.get(), false);
    }
}

void VuvOvedAppearanceControl::UpdateColorizedText(SpriteText& text, float alpha, char32_t symbol,
                                                   const std::string& value) {
    // An empty value leaves the text's activity and alpha as they are and only blanks the string.
    if (value.empty()) {
        text.Text("");
        return;
    }
    auto color = Interface::Styles::Instance().ColorByKey(_colorTag + objectNameValue_);
    color.a = alpha;
    // The colour tag wraps the symbol alone; the value after it keeps the text's own colour, which
    // is why alpha is also set on the text itself.
    text.Text(Engine::DotNetFormat::Format("<color=#{0}>{1}</color> {2}", EngineLib::ColorHexExtension::Hex(color),
                                           Symbols::ToUtf8(symbol), value));
    text.alpha = alpha;
    // A fully faded text is deactivated, and any alpha above 0 activates it again.
    Show(&text, alpha > 0);
}

// The level is stored even when there is no azimuth to redraw, so the next event state picks it
// up.
void VuvOvedAppearanceControl::AnimateAlpha(float alpha) {
    alpha_ = alpha;
    if (_azm && showsAzimuth_) UpdateColorizedText(*_azm, alpha, azimuthSymbol_, azmValue_);
}

// Interpolates the character size between `_textSize.x` and `_textSize.y` as the width goes from
// `_width.x` to `_width.y`, clamped at both ends. With widths 100 to 200 and sizes 10 to 15, a
// width of 150 gives 12.5, floored to 12. Equal width limits would divide by zero, so they select
// `_textSize.y`.
void VuvOvedAppearanceControl::LayoutControl(float width) {
    const float span = _width.y - _width.x;
    const float r = span == 0 ? 1.0f : std::clamp((width - _width.x) / span, 0.0f, 1.0f);
    const float size = std::floor(_textSize.x + (_textSize.y - _textSize.x) * r);
    float widest = 0;
    for (auto* text : {_title.get(), _time.get(), _azm.get()}) {
        if (!text) continue;
        // The size has to be set before measuring, since the width depends on it.
        text->BaseCharacterSize(size);
        // The test is on the string, not on visibility, so a hidden azimuth in the short format is
        // still measured.
        if (!text->Text().empty()) widest = std::max(widest, text->RealTextWidth());
    }
    DesignSize.x = widest;
}

} // namespace Morvane::Noctilo::VuvOved
