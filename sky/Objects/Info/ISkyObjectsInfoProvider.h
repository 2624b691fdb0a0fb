#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Info/IInfoObject.h"

namespace Morvane::Sky {

// Every text question about one catalogue object, addressed by (kind, id).
// An address without an object answers none (false for the two flags).
// Any thread.
class ISkyObjectsInfoProvider {
public:
    using Key = SkyObjectKey;
    using TextArray = std::optional<std::vector<std::string>>;

    virtual ~ISkyObjectsInfoProvider() = default;
    virtual InfoList GetTags(const Key& key) = 0;
    virtual InfoText GetMainTag(const Key& key) = 0;
    virtual InfoText GetGalleryTag(const Key& key) = 0;
    virtual InfoText GetAnalyticsTag(const Key& key) = 0;
    virtual InfoText GetName(const Key& key) = 0;
    virtual InfoText GetTitle(const Key& key) = 0;
    virtual InfoText GetShortTitle(const Key& key) = 0;
    virtual InfoText GetComment(const Key& key) = 0;
    virtual InfoText GetEnglishTitle(const Key& key) = 0;
    virtual InfoList GetAlternativeNames(const Key& key) = 0;
    virtual InfoList GetSpecialNames(const Key& key) = 0;
    virtual InfoList GetLocalizedTypes(const Key& key) = 0;
    virtual InfoList GetEnglishTypes(const Key& key) = 0;
    virtual InfoText GetFiguresKind(const Key& key) = 0;
    virtual InfoText GetInfographicsKind(const Key& key) = 0;
    virtual TextArray GetFactsIdentifiers(const Key& key) = 0;
    virtual bool GetAtlasAvailability(const Key& key) = 0;
    virtual InfoText GetValueForKey(const Key& key, const std::string& valueKey, const Astronomy::AstroDate& date,
                                    SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) = 0;
    virtual InfoText GetCatalogName(const Key& key) = 0;
    virtual TextArray GetCatalogNames(const Key& key) = 0;
    virtual InfoText GetOtherCatalog(const Key& key) = 0;
    // Static prefix lists of stars and deep-sky objects; null for other kinds. Takes no lock.
    virtual const std::vector<std::string>* GetCatalogShortNames(SkyObjectType type) = 0;
    virtual std::optional<DeepSpaceObject::GlobalType> GetGlobalDeepSpaceObjectType(std::int32_t id) = 0;
    virtual bool GetIsMoon(const Key& key) = 0;
    virtual InfoText GetFullName(const Key& key) = 0;
};

} // namespace Morvane::Sky
