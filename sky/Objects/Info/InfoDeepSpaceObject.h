/*
 * Describes a deep-sky object through fields copied from its record, with the texts derived from
 * them on demand. The catalogue names are built once and cached, and the other catalogue texts
 * come from that cache. Localized types, special names and tags are supplied through protected
 * overrides.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/Data/DeepSpaceCatalogCollection.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Info/InfoStaticObject.h"

namespace Morvane::Sky {

// A forward declaration is enough, as the header holds just a pointer to the provider.
class SkyObjectsDataProvider;

// A deep-sky object with its designations in 29 catalogues and its type.
class InfoDeepSpaceObject : public InfoStaticObject {
public:
    static const std::vector<std::string>& CatalogShortNames();

    InfoDeepSpaceObject(const Data::DeepSpace& record, SkyObjectsDataProvider* dataProvider);

    SkyObjectType type() const override { return SkyObjectType::DeepSpace; }
    InfoText Title() override;
    InfoText Comment() override;
    InfoText GetFiguresKind() override { return std::string("dso"); }
    std::optional<std::vector<std::string>> GetFactsIdentifiers() override {
        // An objectType of 3 adds "Mtype3" to the tags.
        return TagsAnd({"Mtype" + std::to_string(objectType)});
    }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    // The reference points into this object's cache and is valid only as long as the object; once
    // returned, the optional is always filled, though its list may be empty.
    const std::optional<std::vector<std::string>>& CatalogNames();
    InfoText CatalogName();
    InfoText OtherCatalog();
    // As the live object's class, except that an HII region counts as other.
    DeepSpaceObject::GlobalType GlobalObjectType() const;
    std::string TypeNameTag() const;
    std::string TypeName() const;
    std::string FormatDimension() const;

    std::int32_t objectType = 0;
    std::optional<double> MajorSize, MinorSize; // arcminutes
    // The member has the same name as its enum and hides it inside the class, so the enum has to
    // be written with Sky:: there.
    Sky::DeepSpaceType DeepSpaceType = Sky::DeepSpaceType::Galaxy;
    std::optional<std::int32_t> ConstellationId;
    DeepSpaceCatalogCollection Catalogs;

protected:
    std::vector<std::string> PrepareTags() override;
    std::vector<std::string> BuildSpecialNames() override;
    bool HasSpecialNames() const override { return true; }
    InfoList LocalizeTypes(bool useDefault) override;

private:
    // Each present designation with its prefix, in catalogue order.
    std::vector<std::pair<std::string, std::string>> Designations() const;

    // Not deleted here; it may be null, and then the CONSTELLATION value is none.
    SkyObjectsDataProvider* dataProvider_;
    // None means not built yet. The first call fills it without a lock, so calls from several
    // threads need one outside.
    std::optional<std::vector<std::string>> catalogNames_;
    InfoText otherCatalog_;
};

} // namespace Morvane::Sky
