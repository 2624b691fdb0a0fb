/*
 * Answers naming, type and value questions for a meteor shower from numbers copied out of its
 * record. Values go through the shared FixedSkyValue first, then through the shower's own keys,
 * and an unknown key gives none. The constellation is stored as an id and looked up through the
 * data provider at each request.
 */
#include "sky/Objects/Info/InfoMeteor.h"

#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "sky/Data/SkyObjectsDataProvider.h"

namespace Morvane::Sky {

using Formatters::AstroDateFormatter;
using Formatters::FormatUtils;

InfoMeteor::InfoMeteor(const Data::MeteorShower& record, SkyObjectsDataProvider* dataProvider)
    : InfoStaticObject(record), speed(static_cast<float>(record.Speed)), rating(record.Rating),
      startDay(record.StartDay), finishDay(record.FinishDay), peakDay(record.PeakDay), zhr(record.Zhr),
      ConstellationId(record.ConstellationId), dataProvider_(dataProvider) {}

std::vector<std::string> InfoMeteor::BuildAlternativeNames() {
    auto names = InfoSkyObject::BuildAlternativeNames();
    auto title = Title();
    // Title may be none, so it is tested before it is dereferenced.
    if (!IsNoneOrEmpty(title)) {
        std::string greek = Utils::LocalizeGreek(*title);
        // The converted title joins the list only when the conversion changed something; otherwise
        // it would repeat the title.
        if (greek != *title) AddStringToArray(greek, names);
    }
    return names;
}

InfoList InfoMeteor::LocalizeTypes(bool useDefault) {
    return TypesFromKeys({"OBJECT_METEORSHOWER_PLURAL", "OBJECT_METEORSHOWER"}, useDefault);
}

InfoText InfoMeteor::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                    SkyObject*, INavigator* navigator) {
    if (auto fixed = FixedSkyValue(key, date, thisSkyObject, navigator)) return *fixed;
    if (key == "CONSTELLATION") {
        // Both the id and the provider are optional, and the lookup below dereferences each of
        // them.
        if (!ConstellationId || !dataProvider_) return std::nullopt;
        return ConstellationName(
            dataProvider_->Get<Data::Constellation>({SkyObjectType::Constellation, *ConstellationId}));
    }
    // The three activity days are kept as plain day numbers, so each is formatted together with
    // the date asked about.
    if (key == "METEOR_BEGIN") return AstroDateFormatter::FormatDayMonthFromStartOfYear(date, startDay);
    if (key == "METEOR_END") return AstroDateFormatter::FormatDayMonthFromStartOfYear(date, finishDay);
    if (key == "METEOR_PEAK") return AstroDateFormatter::FormatDayMonthFromStartOfYear(date, peakDay);
    // Both speed keys pass the same km/s figure; just the flag differs.
    if (key == "METEOR_SPEED") return FormatUtils::FormatSpeed(speed, false);
    if (key == "METEOR_SPEED_IMP") return FormatUtils::FormatSpeed(speed, true);
    // A rating of 3 looks up METEOR_RATING_3.
    if (key == "METEOR_RATING")
        return Localization::Localize("METEOR_RATING_" + std::to_string(rating), std::string("astroterms"));
    if (key == "METEOR_ZHR") return std::to_string(zhr);
    return std::nullopt;
}

} // namespace Morvane::Sky
