/*
 * Answers the naming, type and value questions for a constellation or asterism from data copied
 * out of its record. Whether the object is an asterism steers much of this: it selects the type
 * labels and opens or closes the ASTERISM_ keys. Values go to the shared FixedSkyValue first and
 * reach the keys handled here when that gives no answer.
 */
#include "sky/Objects/Info/InfoConstellation.h"

#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"

#include <algorithm>
#include <array>

namespace Morvane::Sky {

using Formatters::FormatUtils;

InfoConstellation::InfoConstellation(const Data::Constellation& record)
    : InfoStaticObject(record), latinName(record.LatinName), numberOfStars(record.NumberOfStars),
      constellationType(record.ConstellationType), ownMagnitude_(static_cast<float>(record.Magnitude)) {
    // A list absent from the record leaves the vector empty, so it can be iterated without a test.
    if (record.StarIds) StarIds = *record.StarIds;
    if (record.StarPairs) StarPairs = *record.StarPairs;
}

// Looks at the id alone and not at constellationType; LocalizeTypes rules out asterisms before it
// asks.
bool InfoConstellation::IsZodiac() const {
    static constexpr std::array<std::int32_t, 12> kZodiac{7, 17, 18, 19, 73, 76, 79, 80, 81, 82, 86, 87};
    return std::find(kZodiac.begin(), kZodiac.end(), id_) != kZodiac.end();
}

// The flag, not the value, marks the lookup as done, because none is a valid result; testing
// comment_ instead would repeat the lookup on each call for objects without a translation.
InfoText InfoConstellation::Comment() {
    if (!commentSet_) {
        comment_ = FirstTranslation("syn_", "name");
        if (IsNoneOrEmpty(comment_)) comment_.reset();
        commentSet_ = true;
    }
    return comment_;
}

std::vector<std::string> InfoConstellation::BuildAlternativeNames() {
    auto names = InfoSkyObject::BuildAlternativeNames();
    AddStringToArray(MainTag(), names);
    return names;
}

InfoList InfoConstellation::LocalizeTypes(bool useDefault) {
    if (IsAsterism()) return TypesFromKeys({"OBJECT_ASTERISM_PLURAL", "OBJECT_ASTERISM"}, useDefault);
    // The dereference copies the shared, read-only list so that the zodiac label can be appended.
    auto list = *TypesFromKeys({"OBJECT_CONSTELLATION_PLURAL", "OBJECT_CONSTELLATION"}, useDefault);
    if (IsZodiac()) {
        std::string key = "OBJECT_CONSTELLATION_ZODIAC";
        std::string text = Localization::Localize(key, useDefault, std::string("astroterms"));
        // Text equal to its key counts as untranslated and is left out.
        if (!text.empty() && text != key) AddStringToArray(text, list);
    }
    return std::make_shared<const std::vector<std::string>>(std::move(list));
}

InfoText InfoConstellation::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                           SkyObject* thisSkyObject, SkyObject*, INavigator* navigator) {
    if (auto fixed = FixedSkyValue(key, date, thisSkyObject, navigator)) return *fixed;
    if (key == "VISUAL_MAGNITUDE") return FormatUtils::FormatMagnitude(magnitude());
    if (key == "CONSTELLATION_LATIN_NAME") return Localization::Localize(latinName, std::string("name"));
    if (key == "CONSTELLATION_STAR_COUNT") return std::to_string(numberOfStars);
    // With the name "Kite", ASTERISM_TYPE looks up ASTERISM_TYPE_TAG_VALUE_Kite.
    if (key == "ASTERISM_TYPE" || key == "ASTERISM_SUBTYPE" || key == "ASTERISM_ERA" ||
        key == "ASTERISM_CONSTELLATIONS") {
        if (!IsAsterism()) return std::nullopt;
        return Localization::Localize(key + "_TAG_VALUE_" + name_.value_or(""), std::string("info"));
    }
    return std::nullopt;
}

} // namespace Morvane::Sky
