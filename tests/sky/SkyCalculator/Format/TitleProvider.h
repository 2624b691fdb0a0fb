/*
 * A test double for the object info interface: titles come from a public map that the test fills,
 * and the other queries give a fixed empty, false or null answer whatever their arguments. The map
 * is read at each call, so a title added later is seen by the next lookup.
 */
#pragma once
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

#include <map>
#include <string>

namespace SkyTestSupport {

// Answers titles from a map and nothing else.
class TitleProvider : public Morvane::Sky::ISkyObjectsInfoProvider {
public:
    using InfoText = Morvane::Sky::InfoText;
    using InfoList = Morvane::Sky::InfoList;

    std::map<Key, std::string> titles;

    // Uses find rather than operator[], so asking for an unknown key adds no entry. Such a key
    // gives no value, which differs from a title stored as an empty string.
    InfoText GetTitle(const Key& key) override {
        const auto it = titles.find(key);
        if (it == titles.end()) return std::nullopt;
        return it->second;
    }
    InfoList GetTags(const Key&) override { return {}; }
    InfoText GetMainTag(const Key&) override { return {}; }
    InfoText GetGalleryTag(const Key&) override { return {}; }
    InfoText GetAnalyticsTag(const Key&) override { return {}; }
    InfoText GetName(const Key&) override { return {}; }
    InfoText GetShortTitle(const Key&) override { return {}; }
    InfoText GetComment(const Key&) override { return {}; }
    InfoText GetEnglishTitle(const Key&) override { return {}; }
    InfoList GetAlternativeNames(const Key&) override { return {}; }
    InfoList GetSpecialNames(const Key&) override { return {}; }
    InfoList GetLocalizedTypes(const Key&) override { return {}; }
    InfoList GetEnglishTypes(const Key&) override { return {}; }
    InfoText GetFiguresKind(const Key&) override { return {}; }
    InfoText GetInfographicsKind(const Key&) override { return {}; }
    TextArray GetFactsIdentifiers(const Key&) override { return {}; }
    bool GetAtlasAvailability(const Key&) override { return false; }
    // The object and navigator pointers are not read, so null will do for them here.
    InfoText GetValueForKey(const Key&, const std::string&, const Morvane::Astronomy::AstroDate&,
                            Morvane::Sky::SkyObject*, Morvane::Sky::SkyObject*, Morvane::Sky::INavigator*) override {
        return {};
    }
    InfoText GetCatalogName(const Key&) override { return {}; }
    TextArray GetCatalogNames(const Key&) override { return {}; }
    InfoText GetOtherCatalog(const Key&) override { return {}; }
    // Null means there is no list, so a caller must test the pointer before use.
    const std::vector<std::string>* GetCatalogShortNames(Morvane::Sky::SkyObjectType) override { return nullptr; }
    std::optional<Morvane::Sky::DeepSpaceObject::GlobalType> GetGlobalDeepSpaceObjectType(std::int32_t) override {
        return std::nullopt;
    }
    // False even for the key of a moon.
    bool GetIsMoon(const Key&) override { return false; }
    InfoText GetFullName(const Key&) override { return {}; }
};

} // namespace SkyTestSupport
