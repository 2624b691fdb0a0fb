/*
 * Shows four coordinates of an object as title and value texts and arranges them to a given width.
 * Titles are localized once on waking, while SetState rewrites the values from the provider.
 * LayoutControl then measures the texts, shrinks them if needed and writes their borders and the
 * control's height. Since SetState doesn't lay anything out, call LayoutControl after it whenever
 * the new values may differ in width.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"

#include <algorithm>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo::VuvOved {

using Interface::SpriteText;

void VuvOvedAltAzmRaDecControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedAltAzmRaDecControl>("Morvane.Noctilo.VuvOved.VuvOvedAltAzmRaDecControl")
        .Inherit<Interface::Control>()
        .Field("_altTitle", &VuvOvedAltAzmRaDecControl::_altTitle)
        .Field("_altValue", &VuvOvedAltAzmRaDecControl::_altValue)
        .Field("_azmTitle", &VuvOvedAltAzmRaDecControl::_azmTitle)
        .Field("_azmValue", &VuvOvedAltAzmRaDecControl::_azmValue)
        .Field("_raTitle", &VuvOvedAltAzmRaDecControl::_raTitle)
        .Field("_raValue", &VuvOvedAltAzmRaDecControl::_raValue)
        .Field("_decTitle", &VuvOvedAltAzmRaDecControl::_decTitle)
        .Field("_decValue", &VuvOvedAltAzmRaDecControl::_decValue)
        .Field("_height", &VuvOvedAltAzmRaDecControl::_height)
        .Field("_space", &VuvOvedAltAzmRaDecControl::_space)
        .Field("_border", &VuvOvedAltAzmRaDecControl::_border);
}

// Titles are filled in here and nowhere else in this class, so a later language change doesn't
// reach them by itself.
void VuvOvedAltAzmRaDecControl::Awake() {
    Control::Awake();
    const std::pair<SpriteText*, const char*> titles[] = {{_altTitle.get(), "ALT_TAG_NAME"},
                                                          {_azmTitle.get(), "AZM_TAG_NAME"},
                                                          {_raTitle.get(), "RA_TAG_NAME"},
                                                          {_decTitle.get(), "DEC_TAG_NAME"}};
    for (const auto& [text, tag] : titles)
        if (text) text->Text(Localization::Localize(tag, "infotags"));
}

std::string VuvOvedAltAzmRaDecControl::AngleText(double degrees) {
    return Sky::Formatters::FormatUtils::DegreeToString(degrees, false, Sky::Formatters::FormatType::Medium);
}

std::string VuvOvedAltAzmRaDecControl::HoursText(double hours) {
    return Sky::Formatters::FormatUtils::HourToString(hours, Sky::Formatters::FormatType::Medium);
}

// Missing texts are skipped one by one, and the provider isn't asked for their values.
void VuvOvedAltAzmRaDecControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, double jdUtc,
                                         IVuvOvedProvider& provider) {
    if (_altValue) _altValue->Text(AngleText(provider.GetAltitude(skyObject, jdUtc)));
    if (_azmValue) _azmValue->Text(AngleText(provider.GetAzimuth(skyObject, jdUtc)));
    if (_raValue) _raValue->Text(HoursText(provider.GetRa(skyObject, jdUtc)));
    if (_decValue) _decValue->Text(AngleText(provider.GetDec(skyObject, jdUtc)));
}

// Title and value alternate, in the order altitude, azimuth, right ascension, declination. Entries
// may be null, so callers test them.
std::array<SpriteText*, 8> VuvOvedAltAzmRaDecControl::Texts() const {
    return {_altTitle.get(), _altValue.get(), _azmTitle.get(), _azmValue.get(),
            _raTitle.get(),  _raValue.get(),  _decTitle.get(), _decValue.get()};
}

void VuvOvedAltAzmRaDecControl::SetCharacterSize(float size) {
    for (auto* text : Texts())
        if (text) text->BaseCharacterSize(size);
}

// One title stands for all eight texts, which holds once SetCharacterSize has run, as it gives
// them a common size.
float VuvOvedAltAzmRaDecControl::CharacterSize() const {
    const auto* text = _altTitle.get();
    return text ? text->BaseCharacterSize() : kSmallestCharacterSize;
}

// Both layouts dereference all eight texts unchecked, so a single missing one leaves borders and
// DesignSize untouched. Layouts start from the current character size and can only reduce it; a
// wider maxWidth later doesn't enlarge the texts again.
void VuvOvedAltAzmRaDecControl::LayoutControl(float maxWidth, bool isColumns) {
    for (auto* text : Texts())
        if (!text) return;
    if (isColumns) LayoutColumns(maxWidth);
    else LayoutLine(maxWidth);
}

namespace {
float Width(SpriteText* text) { return text->RealTextWidth(); }
} // namespace

// The free width is split into three equal parts: left margin, extra gap between the two blocks,
// right margin. With column widths 40, 60, 40, 60, a space of 8 and maxWidth 300, columns start at
// 0, 48, 116 and 164, the total is 224 and e is about 25.3. The first block moves by 25.3, the
// second by 50.7.
void VuvOvedAltAzmRaDecControl::LayoutColumns(float maxWidth) {
    // Columns: the two titles, the two values, then the same for right ascension and declination.
    const std::array<std::array<SpriteText*, 2>, 4> columns = {{{_altTitle.get(), _azmTitle.get()},
                                                                {_altValue.get(), _azmValue.get()},
                                                                {_raTitle.get(), _decTitle.get()},
                                                                {_raValue.get(), _decValue.get()}}};
    // Clears the vertical borders too, because the loop below sets y for the lower row but not for
    // the upper one.
    for (auto* text : Texts()) text->BorderMin = {0, 0};
    float e = 0;
    while (true) {
        float x = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            columns[c][0]->BorderMin.x = x;
            columns[c][1]->BorderMin.x = x;
            columns[c][1]->BorderMin.y = _border;
            if (c < 3) x += _space + std::max(Width(columns[c][0]), Width(columns[c][1]));
        }
        // The last column is not part of x, so its right edge is taken here from the wider of its
        // two rows.
        const float total = std::max(columns[3][0]->BorderMin.x + Width(columns[3][0]),
                                     columns[3][1]->BorderMin.x + Width(columns[3][1]));
        e = (maxWidth - total) / 3;
        // Fitting isn't enough: each of the three shares must also reach `_space`, so 224 wide
        // texts with a space of 8 need at least 248.
        if (total <= maxWidth && e >= _space) break;
        // Tested before shrinking, so the size never drops below the limit. The texts may then
        // still be too wide, and e can be small or negative.
        if (CharacterSize() - 1 < kSmallestCharacterSize) break;
        SetCharacterSize(CharacterSize() - 1);
    }
    for (std::size_t c = 0; c < 4; ++c) {
        const float shift = c < 2 ? e : 2 * e;
        columns[c][0]->BorderMin.x += shift;
        columns[c][1]->BorderMin.x += shift;
    }
    DesignSize.y = _height.x;
}

// Four title and value pairs in a row, with the free width split five ways: both margins and the
// three gaps between pairs. Pairs 78 wide total 312; with maxWidth 400, e is 17.6 and the pairs
// move by 17.6, 35.2, 52.8 and 70.4.
void VuvOvedAltAzmRaDecControl::LayoutLine(float maxWidth) {
    const std::array<std::array<SpriteText*, 2>, 4> pairs = {{{_altTitle.get(), _altValue.get()},
                                                              {_azmTitle.get(), _azmValue.get()},
                                                              {_raTitle.get(), _raValue.get()},
                                                              {_decTitle.get(), _decValue.get()}}};
    float e = 0;
    while (true) {
        float x = 0;
        for (const auto& [title, value] : pairs) {
            title->BorderMin = {x, 0};
            value->BorderMin = {title->BorderMin.x + Width(title) + _space, 0};
            // The next pair starts right where this value ends; the gap between pairs comes
            // entirely from e, added after the loop.
            x = value->BorderMin.x + Width(value);
        }
        e = (maxWidth - x) / 5;
        if (x <= maxWidth && e >= _space) break;
        if (CharacterSize() - 1 < kSmallestCharacterSize) break;
        SetCharacterSize(CharacterSize() - 1);
    }
    // Title and value move by the same amount, which keeps `_space` between them.
    for (std::size_t i = 0; i < 4; ++i) {
        pairs[i][0]->BorderMin.x += static_cast<float>(i + 1) * e;
        pairs[i][1]->BorderMin.x += static_cast<float>(i + 1) * e;
    }
    DesignSize.y = _height.y;
}

} // namespace Morvane::Noctilo::VuvOved
