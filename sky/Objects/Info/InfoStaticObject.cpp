/*
 * Shared answers and text helpers for objects fixed on the sky. FixedSkyValue handles the keys
 * common to them, and the helpers turn name lists, distances and constellation records into text.
 * All but TagsAnd are static and touch no object state.
 */
#include "sky/Objects/Info/InfoStaticObject.h"

#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/StaticObject.h"

namespace Morvane::Sky {

using Formatters::AstroDateFormatter;
using Formatters::FormatType;
using Formatters::FormatUtils;

// The outer optional tells whether the key belongs here, the inner one whether there is a text. An
// RA request without a StaticObject gives a present but empty answer, which stops the caller from
// trying other keys.
std::optional<InfoText> InfoStaticObject::FixedSkyValue(const std::string& key, const Astronomy::AstroDate& date,
                                                        SkyObject* thisSkyObject, INavigator* navigator) {
    if (key == "TIME")
        return InfoText(
            AstroDateFormatter::Format(date, AstroDateFormatter::Style::Medium, AstroDateFormatter::Style::Medium));
    if (key != "RA" && key != "DEC" && key != "AZM" && key != "ALT") return std::nullopt;
    auto* s = dynamic_cast<StaticObject*>(thisSkyObject);
    if (!s) return InfoText();
    if (key == "RA") return InfoText(FormatUtils::HourToString(s->ra(), FormatType::Long));
    if (key == "DEC") return InfoText(FormatUtils::DegreeToString(s->dec(), true, FormatType::Long));
    // RA and DEC need no navigator, so it is checked only for the two horizontal angles.
    if (!navigator) return InfoText();
    double angle = key == "AZM" ? s->GetAzimuth(date.jd, *navigator) : s->GetAltitude(date.jd, *navigator);
    return InfoText(FormatUtils::DegreeToString(angle, true, FormatType::Long));
}

std::string InfoStaticObject::DistanceText(double parsecs) {
    return FormatUtils::FormatDistancePC(parsecs) + " / " + FormatUtils::FormatDistanceLY(FormatUtils::PC2LY * parsecs);
}

std::vector<std::string> InfoStaticObject::TagsAnd(std::initializer_list<std::string> extra) {
    // Works on a copy, so the tag list held by the object does not grow.
    std::vector<std::string> out(*Tags());
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

InfoText InfoStaticObject::FirstName(const std::vector<std::string>& names) {
    if (names.empty()) return std::nullopt;
    return names.front();
}

std::string InfoStaticObject::JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
    return joined;
}

InfoText InfoStaticObject::ConstellationName(const std::shared_ptr<Data::Constellation>& record) {
    if (!record || record->Name.empty()) return std::nullopt;
    return Localization::Localize("name_" + record->Name, std::string("name"));
}

} // namespace Morvane::Sky
