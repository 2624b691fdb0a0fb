/*
 * Turns a star record into names, tags and display values. The constructor copies the catalogue
 * numbers first and then derives name and title, which may read constellation records through the
 * data provider. Designations is the one ordered source for the catalogue names, the joined list
 * and the special names. The first two are cached on first request, so use from several threads
 * needs a lock around the object.
 */
#include "sky/Objects/Info/InfoStar.h"

#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "sky/Data/SkyObjectsDataProvider.h"

#include <cmath>

namespace Morvane::Sky {

using Formatters::FormatUtils;

namespace {

// An empty pattern would match at every position and never end. The search resumes after the
// inserted text, so a replacement that contains the pattern is not expanded again.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

// These differ from the prefixes in Designations: Tyc here is TYC there, and Gaia is GCNS.
const std::vector<std::string>& InfoStar::CatalogShortNames() {
    static const std::vector<std::string> kNames{"HR", "HD", "HIP", "Tyc", "Gaia"};
    return kNames;
}

InfoStar::InfoStar(const Data::Star& record, SkyObjectsDataProvider* dataProvider)
    : InfoStaticObject(record), dataProvider_(dataProvider) {
    magnitude_ = static_cast<float>(record.Magnitude);
    bv = static_cast<float>(record.Bv);
    // A missing distance becomes 0, not the base default of 1; GetValueForKey shows 0 as a dash.
    distance_ = static_cast<float>(record.Distance.value_or(0));
    spectralType = record.SpectralType;
    HR = ParseInt32OrZero(record.Hr);
    HD = ParseInt32OrZero(record.Hd);
    HIP = ParseInt32OrZero(record.Hip);
    Tycho2 = record.Tycho2;
    Gaia = record.Gaia;
    if (record.ConstellationIds) ConstellationIds = *record.ConstellationIds;
    // Must come last: it reads the numbers, designations and constellation ids set above, and
    // CatalogName caches its list on first use, so a number set later would not appear in it.
    DeriveNames();
}

// The order decides the main catalogue name, since CatalogName takes the first entry: a star with
// HIP 5 and HD 7 is called HIP 5.
std::vector<std::pair<std::string, std::string>> InfoStar::Designations() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (HIP >= 1) out.emplace_back("HIP", std::to_string(HIP));
    if (HR >= 1 && HR <= 9999) out.emplace_back("HR", std::to_string(HR));
    if (HD >= 1) out.emplace_back("HD", std::to_string(HD));
    if (!Tycho2.empty()) out.emplace_back(Tycho2CatalogueDesignation, Tycho2);
    if (!Gaia.empty()) out.emplace_back(GaiaCatalogueDesignation, Gaia);
    return out;
}

const std::optional<std::vector<std::string>>& InfoStar::CatalogNames() {
    if (!catalogNames_) {
        catalogNames_.emplace();
        for (auto& [prefix, number] : Designations()) catalogNames_->push_back(prefix + " " + number);
    }
    return catalogNames_;
}

InfoText InfoStar::CatalogName() { return FirstName(*CatalogNames()); }

// A star without designations gets an empty string here, while CatalogName gives none.
InfoText InfoStar::OtherCatalog() {
    if (!otherCatalog_) otherCatalog_ = JoinNames(*CatalogNames());
    return otherCatalog_;
}

std::shared_ptr<Data::Constellation> InfoStar::GetMainConstellation() {
    if (!dataProvider_) return nullptr;
    std::shared_ptr<Data::Constellation> first;
    for (auto cid : ConstellationIds) {
        auto record = dataProvider_->Get<Data::Constellation>({SkyObjectType::Constellation, cid});
        if (!record) continue;
        if (record->ConstellationType == ConstellationType::Regular) return record;
        if (!first) first = record;
    }
    return first;
}

void InfoStar::DeriveNames() {
    InfoText localized = FirstTranslation("name_", "name");
    InfoText genitive;
    std::string constellation;
    if (!IsNoneOrEmpty(name_))
        if (auto main = GetMainConstellation(); main && !main->Name.empty()) {
            constellation = main->Name;
            genitive = Localization::Localize("name_" + constellation + "_star", std::string("name"));
        }
    // With neither a translation nor a genitive, the catalogue name replaces even a name from the
    // record: HIP 5 becomes both name and title. Only a star without designations keeps its own
    // name as the title.
    if (IsNoneOrEmpty(localized) && IsNoneOrEmpty(genitive)) {
        if (auto catalog = CatalogName()) {
            name_ = catalog;
            title_ = catalog;
        } else {
            title_ = name_;
        }
        return;
    }
    if (!IsNoneOrEmpty(genitive)) {
        // A genitive exists only when name_ is not empty, so front() is valid. The first character
        // picks the template: 61 takes the number form, a name starting with a letter the Greek
        // form.
        bool numbered = std::isdigit(static_cast<unsigned char>(name_->front())) != 0;
        std::string key = numbered ? "STAR_BAYER_NAME_NUMBER_TEMPLATE" : "STAR_BAYER_NAME_LATTER_TEMPLATE";
        std::string placeholder = numbered ? "%{RT_NUMBER}" : "%{RT_GREEK}";
        std::string text = Localization::Localize(key, std::string("name"));
        constellationStarName_ = text;
        ReplaceAll(constellationStarName_, "%{RT_GENITIVE}", *genitive);
        ReplaceAll(constellationStarName_, placeholder, *name_);
        constellationShortStarName_ = text;
        ReplaceAll(constellationShortStarName_, placeholder, *name_);
        ReplaceAll(constellationShortStarName_, "%{RT_GENITIVE}", constellation);
        if (IsNoneOrEmpty(localized)) {
            title_ = constellationStarName_;
            return;
        }
    }
    // A translated name wins the title, but the constellation names built above stay for
    // BuildAlternativeNames.
    title_ = localized;
    if (!name_) name_ = CatalogName();
}

std::vector<std::string> InfoStar::PrepareTags() {
    auto tags = TagsWithoutName();
    if (HR > 0) tags.push_back("hr" + std::to_string(HR));
    if (HIP > 0) tags.push_back("hip" + std::to_string(HIP));
    if (HD > 0) tags.push_back("hd" + std::to_string(HD));
    return tags;
}

std::vector<std::string> InfoStar::BuildAlternativeNames() {
    auto names = InfoSkyObject::BuildAlternativeNames();
    if (!IsNoneOrEmpty(Title()) && !constellationStarName_.empty()) {
        AddStringToArray(Utils::LocalizeGreekAndSuperscript(constellationStarName_, false), names);
        AddStringToArray(Utils::LocalizeGreekAndSuperscript(constellationShortStarName_, false), names);
        if (Localization::activeLanguage() != Localization::defaultLanguage)
            AddStringToArray(Utils::LocalizeGreekAndSuperscript(constellationShortStarName_, true), names);
    }
    return names;
}

std::vector<std::string> InfoStar::BuildSpecialNames() {
    std::vector<std::string> names;
    for (auto& [prefix, number] : Designations()) names.push_back(prefix + number);
    return names;
}

InfoList InfoStar::LocalizeTypes(bool useDefault) {
    return TypesFromKeys({"OBJECT_STAR_PLURAL", "OBJECT_STAR"}, useDefault);
}

InfoText InfoStar::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                  SkyObject*, INavigator* navigator) {
    // A fixed key ends the search even when its text is none.
    if (auto fixed = FixedSkyValue(key, date, thisSkyObject, navigator)) return *fixed;
    if (key == "VISUAL_MAGNITUDE") return FormatUtils::FormatMagnitude(magnitude());
    if (key == "ABSOLUTE_MAGNITUDE") {
        double d = distance();
        if (d == 0) return std::string("-");
        // Distance modulus with d in parsecs: magnitude 1 at 100 pc gives 1 + 5 * (-2 + 1) = -4,
        // and at 10 pc both magnitudes are equal. The zero check above keeps 1 / d finite.
        return FormatUtils::FormatValue(magnitude() + 5 * (std::log10(1 / d) + 1));
    }
    if (key == "CONSTELLATION") return ConstellationName(GetMainConstellation());
    if (key == "DISTANCE_FROM_SUN") return distance() == 0 ? std::string("-") : DistanceText(distance());
    if (key == "OTHER_CATALOG") return OtherCatalog();
    if (key == "SPECTRAL_CLASS") {
        if (spectralType.empty()) return std::nullopt;
        std::string text = spectralType;
        ReplaceAll(text, "...", "");
        return text;
    }
    return std::nullopt;
}

} // namespace Morvane::Sky
