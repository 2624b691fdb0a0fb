/*
 * Turns one deep-sky record into designations, titles, tags, type labels and answers to value
 * keys. A static table pairs each catalogue prefix with the field that holds its designation, and
 * Designations walks it; the catalogue names and special names are built from that walk, so the
 * order of the rows is the order of those lists. Title, comment and catalogue texts are worked out
 * on first request and then kept. Surface brightness is the value that needs the live object and
 * navigator, because it is computed for the date asked about.
 */
#include "sky/Objects/Info/InfoDeepSpaceObject.h"

#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "sky/Data/SkyObjectTypeNames.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>

namespace Morvane::Sky {

using Formatters::FormatUtils;

namespace {

using Catalogs = DeepSpaceCatalogCollection;

// Each row sets exactly one of the two member pointers: number for numeric catalogues, text for
// those with free-form designations. Designations tests number first and otherwise follows text,
// so a row with neither would dereference a null member pointer.
struct CatalogField {
    const char* prefix;
    Catalogs::Number Catalogs::*number;
    Catalogs::Text Catalogs::*text;
};

// clang-format off
const CatalogField kFields[] = {
    {"M", &Catalogs::M, nullptr},       {"NGC", &Catalogs::NGC, nullptr},   {"IC", &Catalogs::IC, nullptr},
    {"C", &Catalogs::C, nullptr},       {"B", &Catalogs::B, nullptr},       {"Sh2", &Catalogs::Sh2, nullptr},
    {"VdB", &Catalogs::VdB, nullptr},   {"RCW", &Catalogs::RCW, nullptr},   {"LDN", &Catalogs::LDN, nullptr},
    {"LBN", &Catalogs::LBN, nullptr},   {"Cr", &Catalogs::Cr, nullptr},     {"Mel", &Catalogs::Mel, nullptr},
    {"PGC", &Catalogs::PGC, nullptr},   {"UGC", &Catalogs::UGC, nullptr},   {"Ced", nullptr, &Catalogs::Ced},
    {"Arp", &Catalogs::Arp, nullptr},   {"VV", &Catalogs::VV, nullptr},     {"PK", nullptr, &Catalogs::PK},
    {"PN", nullptr, &Catalogs::PN},     {"SNR", nullptr, &Catalogs::SNR},   {"ACO", nullptr, &Catalogs::ACO},
    {"HCG", nullptr, &Catalogs::HCG},   {"ESO", nullptr, &Catalogs::ESO},   {"VdBH", nullptr, &Catalogs::VdBH},
    {"DWB", &Catalogs::DWB, nullptr},   {"Tr", &Catalogs::Tr, nullptr},     {"St", &Catalogs::St, nullptr},
    {"Ru", &Catalogs::Ru, nullptr},     {"VdBHa", &Catalogs::VdBHa, nullptr},
};
// clang-format on

} // namespace

// The list is built on the first call, which the language makes thread-safe for a local static,
// and it stays unchanged afterwards, so the reference remains valid for the life of the program.
// It follows the row order of kFields.
const std::vector<std::string>& InfoDeepSpaceObject::CatalogShortNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const auto& f : kFields) names.emplace_back(f.prefix);
        return names;
    }();
    return kNames;
}

InfoDeepSpaceObject::InfoDeepSpaceObject(const Data::DeepSpace& record, SkyObjectsDataProvider* dataProvider)
    : InfoStaticObject(record), MajorSize(record.MajorSize), MinorSize(record.MinorSize),
      DeepSpaceType(record.DeepSpaceType), ConstellationId(record.ConstellationId), Catalogs(record.Catalogs),
      dataProvider_(dataProvider) {
    // magnitude_ and distance_ are inherited, so they cannot stand in the initializer list. A
    // missing distance becomes 0, which DISTANCE_FROM_SUN later reads as unknown.
    magnitude_ = static_cast<float>(record.Magnitude);
    distance_ = static_cast<float>(record.Distance.value_or(0));
}

// A record with M 31 and NGC 224 yields {"M", "31"} and {"NGC", "224"}. An empty text counts as
// absent, while a number counts as present whenever it is set, even if it is 0.
std::vector<std::pair<std::string, std::string>> InfoDeepSpaceObject::Designations() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : kFields) {
        if (f.number) {
            if (auto n = Catalogs.*f.number) out.emplace_back(f.prefix, std::to_string(*n));
        } else if (const auto& t = Catalogs.*f.text; t && !t->empty()) {
            out.emplace_back(f.prefix, *t);
        }
    }
    return out;
}

const std::optional<std::vector<std::string>>& InfoDeepSpaceObject::CatalogNames() {
    if (!catalogNames_) {
        // Filled before the loop, so an object without designations gets an empty list and not
        // none. The callers below rely on this when they dereference the result, and the walk is
        // not repeated.
        catalogNames_.emplace();
        // M is joined to its number and the other prefixes take a space: "M31" but "NGC 224".
        for (auto& [prefix, designation] : Designations())
            catalogNames_->push_back(prefix == "M" ? prefix + designation : prefix + " " + designation);
    }
    return catalogNames_;
}

InfoText InfoDeepSpaceObject::CatalogName() { return FirstName(*CatalogNames()); }

InfoText InfoDeepSpaceObject::OtherCatalog() {
    if (!otherCatalog_) otherCatalog_ = JoinNames(*CatalogNames());
    return otherCatalog_;
}

DeepSpaceObject::GlobalType InfoDeepSpaceObject::GlobalObjectType() const {
    // An HII region leaves before the general mapping and so gets no nebula label in
    // LocalizeTypes.
    if (DeepSpaceType == Sky::DeepSpaceType::HIIRegion) return DeepSpaceObject::GlobalType::Other;
    return DeepSpaceObject::GlobalObjectType(DeepSpaceType);
}

// A type without a known name falls back to its numeric value, so an unnamed value 42 gives
// "name_dso_type_42".
std::string InfoDeepSpaceObject::TypeNameTag() const {
    const std::string_view known = DeepSpaceTypeName(DeepSpaceType);
    const std::string name = known.empty() ? std::to_string(static_cast<int>(DeepSpaceType)) : std::string(known);
    return "name_dso_type_" + name;
}

std::string InfoDeepSpaceObject::TypeName() const { return Localization::Localize(TypeNameTag(), std::string("name")); }

InfoText InfoDeepSpaceObject::Title() {
    if (title_) return title_;
    title_ = FirstTranslation("name_", "name");
    // The fallbacks run from the translation to the record's own name and then to the catalogue
    // name. If the last is none too, title_ stays unset and the next call tries again.
    if (IsNoneOrEmpty(title_)) title_ = !IsNoneOrEmpty(name_) ? name_ : CatalogName();
    return title_;
}

InfoText InfoDeepSpaceObject::Comment() {
    if (!comment_) comment_ = TypeName();
    return comment_;
}

// Tags carry no space, "NGC224" where CatalogNames has "NGC 224", so the two forms are not
// interchangeable as lookup keys. The order is the base tags, M, NGC and then the name.
std::vector<std::string> InfoDeepSpaceObject::PrepareTags() {
    auto tags = TagsWithoutName();
    auto fixed = FixTag(name_);
    if (Catalogs.M) tags.push_back("M" + std::to_string(*Catalogs.M));
    if (Catalogs.NGC) tags.push_back("NGC" + std::to_string(*Catalogs.NGC));
    if (fixed && !fixed->empty()) tags.push_back(*fixed);
    return tags;
}

std::vector<std::string> InfoDeepSpaceObject::BuildSpecialNames() {
    std::vector<std::string> names;
    for (auto& [prefix, designation] : Designations()) names.push_back(prefix + designation);
    // The record's name stands in only when there is no designation at all.
    if (names.empty() && !IsNoneOrEmpty(name_)) names.push_back(*name_);
    return names;
}

// Labels build up in one list: general deep-sky terms, then this object's exact type from the
// "name" table, then the plural of its broader class.
InfoList InfoDeepSpaceObject::LocalizeTypes(bool useDefault) {
    std::vector<std::string> keys{"OBJECT_DEEPSPACE_PLURAL", "OBJECT_DEEPSPACE", "*OBJECT_DEEPSPACE_ALT_PLURAL",
                                  "*OBJECT_DEEPSPACE_ALT"};
    auto list = *TypesFromKeys(keys, useDefault);
    AddStringToArray(Localization::Localize(TypeNameTag(), useDefault, std::string("name")), list);
    switch (GlobalObjectType()) {
    case DeepSpaceObject::GlobalType::Galaxy: keys = {"OBJECT_GALAXY_PLURAL"}; break;
    case DeepSpaceObject::GlobalType::Nebula: keys = {"OBJECT_NEBULA_PLURAL", "*OBJECT_NEBULA_ALT_PLURAL"}; break;
    case DeepSpaceObject::GlobalType::Cluster: keys = {"OBJECT_CLUSTER_PLURAL"}; break;
    // Clearing matters, since keys still holds the general terms from the first pass and they
    // would be looked up a second time.
    default: keys.clear(); break;
    }
    return TypesFromKeys(keys, useDefault, std::move(list));
}

std::string InfoDeepSpaceObject::FormatDimension() const {
    // Sizes come in arcminutes and are shown in degrees: 190 by 60 becomes about 3.17 by 1. A
    // missing major size counts as 0.
    double a = MajorSize.value_or(0) / 60;
    if (MinorSize) {
        double b = *MinorSize / 60;
        // One figure is enough when both axes are equal or the minor one is 0. The exact
        // comparison works because equal inputs give equal quotients.
        if (b != a && b != 0)
            return FormatUtils::DegreeToStringShort(a, false, false) + " x " +
                   FormatUtils::DegreeToStringShort(b, false, false);
    }
    return FormatUtils::DegreeToStringShort(a, false, false);
}

InfoText InfoDeepSpaceObject::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                             SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
    if (auto fixed = FixedSkyValue(key, date, thisSkyObject, navigator)) return *fixed;
    // Magnitudes of 99 and above show as a dash, and so does NaN, because the comparison is then
    // false.
    if (key == "VISUAL_MAGNITUDE")
        return magnitude() < 99 ? FormatUtils::FormatMagnitude(magnitude()) : std::string("-");
    if (key == "CONSTELLATION") {
        if (!ConstellationId || !dataProvider_) return std::nullopt;
        return ConstellationName(
            dataProvider_->Get<Data::Constellation>({SkyObjectType::Constellation, *ConstellationId}));
    }
    if (key == "DISTANCE_FROM_SUN") return distance() != 0 ? InfoText(DistanceText(distance())) : std::nullopt;
    if (key == "DSO_TYPE") return TypeName();
    if (key == "DIMENSION") return FormatDimension();
    if (key == "OTHER_CATALOG") return OtherCatalog();
    if (key == "SURFACE_BRIGHTNESS") {
        // The cast gives null both for a null pointer and for an object of another class, so one
        // test covers both. The sun is not tested and may reach SurfaceBrightness as null.
        auto* live = dynamic_cast<DeepSpaceObject*>(thisSkyObject);
        if (!live || !navigator) return std::nullopt;
        return FormatUtils::FormatMagnitude(
            live->SurfaceBrightness(dynamic_cast<SolarObject*>(sun), date.jd, *navigator));
    }
    return std::nullopt;
}

} // namespace Morvane::Sky
