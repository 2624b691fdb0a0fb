#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoStaticObject.h"

namespace Morvane::Sky {

class SkyObjectsDataProvider;

// A catalogue star: Bright Star, Hipparcos and Henry Draper numbers, Tycho-2 and
// Gaia designations, and a Bayer or Flamsteed title when no proper name exists.
class InfoStar : public InfoStaticObject {
public:
    enum class CommentType { Default, Distance, Radius, Brightness };

    static constexpr const char* Tycho2CatalogueDesignation = "TYC";
    static constexpr const char* GaiaCatalogueDesignation = "GCNS";
    static const std::vector<std::string>& CatalogShortNames();
    static constexpr CommentType CurrentCommentType = CommentType::Default;

    // dataProvider gives the star's constellations; it may be null.
    InfoStar(const Data::Star& record, SkyObjectsDataProvider* dataProvider);

    SkyObjectType type() const override { return SkyObjectType::Star; }
    InfoText Title() override { return title_; }
    InfoText Comment() override { return OtherCatalog(); }
    InfoText GetFiguresKind() override { return std::string("star"); }
    std::optional<std::vector<std::string>> GetFactsIdentifiers() override { return std::vector<std::string>{"Star"}; }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    const std::optional<std::vector<std::string>>& CatalogNames();
    InfoText CatalogName();
    InfoText OtherCatalog();
    // The first regular constellation of the star, else the first found.
    std::shared_ptr<Data::Constellation> GetMainConstellation();

    float bv = 0;
    std::string spectralType;
    std::vector<std::int32_t> ConstellationIds;
    std::int32_t HR = 0, HIP = 0, HD = 0;
    std::string Tycho2, Gaia;

protected:
    std::vector<std::string> PrepareTags() override;
    std::vector<std::string> BuildAlternativeNames() override;
    std::vector<std::string> BuildSpecialNames() override;
    bool HasSpecialNames() const override { return true; }
    InfoList LocalizeTypes(bool useDefault) override;

private:
    void DeriveNames();
    // "HIP"/"HR"/"HD"/"TYC"/"GCNS" with each present designation.
    std::vector<std::pair<std::string, std::string>> Designations() const;

    SkyObjectsDataProvider* dataProvider_;
    std::string constellationStarName_, constellationShortStarName_;
    std::optional<std::vector<std::string>> catalogNames_;
    InfoText otherCatalog_;
};

} // namespace Morvane::Sky
