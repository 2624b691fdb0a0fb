/*
 * Builds search items from sky objects and app functions, hands them to the index, and keeps the
 * outcome in stored flags that decide whether a later Reindex is needed. A rebuild deletes
 * everything first; the completion of that delete collects and submits the new items, and
 * indexing_ stays set across both steps to keep a second Reindex out. OnUpdateSatellites replaces
 * just the satellites while their flag is unset. In the other direction ParseExternalActivity
 * decodes the identifiers written here and raises the matching event.
 */
#include "sky/Spotlight/SpotlightAggregator.h"
#include "platform/Core/JsonReader.h"

#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/KeyValueStore.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

namespace Morvane::Sky {

namespace {

// Cuts at each comma without trimming, so "a, b" gives "a" and " b". Empty text still gives one
// empty attribute, not an empty list.
std::vector<Spotlight::LocalizedAttribute> SplitToAttributes(const std::string& text) {
    std::vector<Spotlight::LocalizedAttribute> out;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        out.emplace_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string Spotlight_(const std::string& key, bool english = false) {
    return Localization::Localize(key, english, std::string("spotlight"));
}

// A whole decimal int32, else none.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit without reporting an error, so
    // the end pointer is checked too: "12a" reads 12 but is rejected. Overflow shows up in ec.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

SpotlightAggregator::SpotlightAggregator(ISkyObjectsInfoProvider& infoProvider, ISpotlightObjectSource& skyObjects,
                                         ISpotlightIndex& index)
    : InfoProvider(infoProvider), SkyObjects(skyObjects), index_(index) {}

bool SpotlightAggregator::IsNewVersionLaunch() { return Versions::IsNewVersionLaunch(); }

bool SpotlightAggregator::IsReindexRequired() {
    return IsNewVersionLaunch() || IsNewLanguage() || !IsSpotlightIndexingCompleted();
}

bool SpotlightAggregator::IsNewLanguage() {
    auto& store = Engine::KeyValueStore::Default();
    // A missing key counts as a new language: a failed indexing deletes it, so the next check asks
    // for a rebuild.
    if (!store.HasKey(LastLanguageKey)) return true;
    return store.GetString(LastLanguageKey) != Localization::activeLanguage();
}

// The value runs opposite to what the getter then answers: true stores the active language, after
// which the getter says false; false deletes the key, after which it says true.
void SpotlightAggregator::IsNewLanguage(bool value) {
    IsSatelliteCollectCompleted(false);
    auto& store = Engine::KeyValueStore::Default();
    if (value) store.SetString(LastLanguageKey, Localization::activeLanguage());
    else store.DeleteKey(LastLanguageKey);
    store.Save();
}

bool SpotlightAggregator::IsSpotlightIndexingCompleted() { return PlayerPrefsEx::GetBool(IndexingCompletedKey); }

// The flag is stored before the event is raised, so a listener that reads it back sees the new
// value.
void SpotlightAggregator::IsSpotlightIndexingCompleted(bool value) {
    PlayerPrefsEx::SetBool(IndexingCompletedKey, value);
    PlayerPrefsEx::Save();
    IndexCompleted.Raise(value);
}

bool SpotlightAggregator::IsSatelliteCollectCompleted() { return PlayerPrefsEx::GetBool(SatelliteCollectCompletedKey); }

void SpotlightAggregator::IsSatelliteCollectCompleted(bool value) {
    PlayerPrefsEx::SetBool(SatelliteCollectCompletedKey, value);
    PlayerPrefsEx::Save();
}

void SpotlightAggregator::Reindex(bool force) {
    // force skips only the question of need; an unavailable index or a run in progress still stops
    // the call.
    if (!index_.IsIndexingAvailable() || indexing_ || (!force && !IsReindexRequired())) return;
    indexing_ = true;
    // The completion captures this, so the aggregator must outlive a pending request. On success
    // indexing_ stays set and is left for IndexItems to clear.
    index_.DeleteAllItems([this](bool success) {
        if (success) {
            IndexItems(CollectAllItems());
            return;
        }
        // Cleared before the completed flag raises its event, since a listener that calls Reindex
        // from there would otherwise be turned away.
        indexing_ = false;
        IsSpotlightIndexingCompleted(false);
        IsSatelliteCollectCompleted(false);
    });
}

void SpotlightAggregator::IndexItems(const std::vector<Spotlight::Item>& items) {
    // Set here as well because AddNewItems, IndexSatellites and IndexNews arrive without passing
    // through Reindex.
    indexing_ = true;
    index_.IndexItems(items, [this](bool success) {
        if (!success) {
            IsSatelliteCollectCompleted(false);
            Engine::Debug::LogError("SpotlightAggregator: can't index items");
        }
        // Success records the language these items were written in; failure forgets it, so
        // IsReindexRequired then holds both for the language and for the unfinished indexing.
        // indexing_ is cleared ahead of the event raised last.
        IsNewLanguage(success);
        indexing_ = false;
        IsSpotlightIndexingCompleted(success);
    });
}

std::vector<Spotlight::Item> SpotlightAggregator::CollectAllItems() {
    std::vector<Spotlight::Item> all;
    // Collecting has a side effect: CollectSatellites also stores whether its set was complete.
    for (auto part :
         {CollectPlanets(), CollectMoons(), CollectConstellations(), CollectSatellites(), CollectTags(), CollectNews()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Spotlight::Item> SpotlightAggregator::CollectPlanets() {
    std::vector<Spotlight::Item> items;
    // CollectMoons walks the same list, and testing IsMoon the opposite way in each keeps a body
    // from being indexed twice. Ids 3 and 9 are left out of the planets.
    for (auto& p : SkyObjects.Planets())
        if (p && p->type() == SkyObjectType::Planet && !p->IsMoon && p->id() != 3 && p->id() != 9)
            items.push_back(CreateSpotlightItem(*p));
    return items;
}

std::vector<Spotlight::Item> SpotlightAggregator::CollectMoons() {
    std::vector<Spotlight::Item> items;
    for (auto& p : SkyObjects.Planets())
        if (p && p->type() == SkyObjectType::Planet && p->IsMoon) items.push_back(CreateSpotlightItem(*p));
    return items;
}

std::vector<Spotlight::Item> SpotlightAggregator::CollectConstellations() {
    std::vector<Spotlight::Item> items;
    for (auto& c : SkyObjects.Constellations())
        if (c && c->IsRegular()) items.push_back(CreateSpotlightItem(*c));
    return items;
}

std::vector<std::shared_ptr<SkyObject>> SpotlightAggregator::Satellites() {
    std::vector<std::shared_ptr<SkyObject>> out;
    // An absent satellite stays in the list as a null entry, which is how CollectSatellites
    // notices a gap. Users of this list must test each pointer.
    for (auto id : kSatelliteIds) out.push_back(SkyObjects.Satellite(id));
    return out;
}

std::vector<Spotlight::Item> SpotlightAggregator::CollectSatellites() {
    std::vector<Spotlight::Item> items;
    bool all = true;
    for (auto& s : Satellites()) {
        if (s) items.push_back(CreateSpotlightItem(*s));
        else all = false;
    }
    IsSatelliteCollectCompleted(all);
    return items;
}

std::vector<Spotlight::Item> SpotlightAggregator::CollectTags() {
    std::vector<Spotlight::Item> items;
    for (const auto& tag : FunctionalTags()) {
        Spotlight::Item item;
        // ParseExternalActivity looks for this same prefix and raises what follows it: the tag "x"
        // is stored as "TagsExternal/x" and comes back as "x".
        item.Identifier = TagsExternalKey + tag;
        item.name = Spotlight::LocalizedAttribute(Spotlight_("cs_name_" + tag));
        item.description = Spotlight::LocalizedAttribute(Spotlight_("cs_description_" + tag));
        item.alternateNames = GetAlternativeNames(tag);
        item.keywords = GetKeywords("cs_keys_" + tag);
        item.thumbnailPath = ThumbnailPath(tag);
        items.push_back(std::move(item));
    }
    return items;
}

// The format is shared with the regular expression in ParseExternalActivity and with the deletion
// in OnUpdateSatellites, so it can only change together with them. A type of value 2 with id 25544
// gives "typeID=2&objectID=25544".
std::string SpotlightAggregator::ObjectIdentifier(SkyObjectType type, std::int32_t id) {
    return "typeID=" + std::to_string(static_cast<int>(type)) + "&objectID=" + std::to_string(id);
}

std::string SpotlightAggregator::ThumbnailPath(const std::string& tag) const {
    return (std::filesystem::path(AssetLocations::StreamingAssetsPath()) / "SpotlightIcons" / (tag + ".png")).string();
}

std::string SpotlightAggregator::ThumbnailPath(SkyObject& skyObject) {
    return ThumbnailPath(InfoProvider.GetMainTag({skyObject.type(), skyObject.id()}).value_or(""));
}

Spotlight::Item SpotlightAggregator::CreateSpotlightItem(SkyObject& skyObject) {
    const SkyObjectKey key{skyObject.type(), skyObject.id()};
    const std::string mainTag = InfoProvider.GetMainTag(key).value_or("");
    Spotlight::Item item;
    item.Identifier = ObjectIdentifier(key.first, key.second);
    auto title = InfoProvider.GetTitle(key);
    item.name = Spotlight::LocalizedAttribute(title.value_or(""));
    std::string descriptionKey = "cs_description_" + mainTag;
    std::string description = Spotlight_(descriptionKey);
    // Empty text or the key itself both count as no translation, and the provider's comment steps
    // in. If that is missing too, the description is left unset.
    if (description.empty() || description == descriptionKey) description = InfoProvider.GetComment(key).value_or("");
    if (!description.empty()) item.description = Spotlight::LocalizedAttribute(description);
    item.keywords = GetKeywords("cs_keys_" + mainTag);
    if (auto names = InfoProvider.GetAlternativeNames(key)) {
        for (const auto& n : *names) {
            // In English a name equal to the title would only repeat item.name, so it is dropped.
            // In other languages, or without a title, every name is kept.
            if (Localization::activeLanguage() == "en" && title && n == *title) continue;
            item.alternateNames.emplace_back(n);
        }
    }
    item.thumbnailPath = ThumbnailPath(mainTag);
    return item;
}

std::vector<Spotlight::LocalizedAttribute> SpotlightAggregator::GetKeywords(const std::string& key) {
    std::string text = Spotlight_(key);
    // Without this test an untranslated key would itself be indexed as a keyword.
    if (text.empty() || text == key) return {};
    return SplitToAttributes(text);
}

std::vector<Spotlight::LocalizedAttribute> SpotlightAggregator::GetAlternativeNames(const std::string& tag) {
    auto names = SplitToAttributes(Spotlight_("cs_altname_" + tag));
    // Outside English the English name is added, so that a function can also be found by it.
    if (Localization::activeLanguage() != "en") names.emplace_back(Spotlight_("cs_name_" + tag, true));
    return names;
}

// Deletes the entries of the satellites present now and, only once that has succeeded, collects
// and indexes them afresh. Other kinds, a set satellite flag or an unavailable index end the call
// at once.
void SpotlightAggregator::OnUpdateSatellites(SkyObjectType type) {
    if (type != SkyObjectType::Satellite || IsSatelliteCollectCompleted() || !index_.IsIndexingAvailable()) return;
    std::vector<std::string> ids;
    for (auto& s : Satellites())
        if (s) ids.push_back(ObjectIdentifier(s->type(), s->id()));
    index_.DeleteItems(ids, [this](bool success) {
        if (success) IndexSatellites();
        else Engine::Debug::LogError("SpotlightAggregator: can't delete satellite items");
    });
}

std::optional<std::string> SpotlightAggregator::AfterMarker(const std::string& text, const std::string& marker) {
    auto at = text.find(marker);
    if (at == std::string::npos) return std::nullopt;
    // A marker at the very end gives an empty string rather than none, as substr accepts a start
    // equal to the length.
    return text.substr(at + marker.size());
}

void SpotlightAggregator::LogOpenSpotlight(const std::string& action, const std::string& url) {
    Metrics::Analytics::LogEvent("ExternalOpenSpotlight", action,
                                 {{"Localization", Localization::activeLanguage()}, {"URL", url}});
}

// Expects a JSON object whose "userInfo" member is a string holding an identifier, such as
// {"userInfo":"typeID=2&objectID=25544"}. The tag marker is tried first, then the news marker,
// then the object pattern; the first match ends the method, so one call raises at most one of the
// three events.
void SpotlightAggregator::ParseExternalActivity(const std::string& userInfo) {
    nlohmann::json root = Engine::JsonReader::ParseOrDiscarded(userInfo, "userInfo");
    if (root.is_discarded() || !root.is_object() || !root.contains("userInfo")) {
        Engine::Debug::LogError("SpotlightAggregator.OnExternalActivity.Can't parse userInfo");
        return;
    }
    // The contains test above is needed for this access: on a non-const json object operator[]
    // would insert a null member for a missing key.
    const auto& member = root["userInfo"];
    if (!member.is_string()) {
        Engine::Debug::LogError("SpotlightAggregator.OnExternalActivity.Can't find url");
        return;
    }
    const std::string url = member.get<std::string>();
    // The marker may stand anywhere; what follows it is the tag or news id.
    if (auto tag = AfterMarker(url, TagsExternalKey)) {
        LogOpenSpotlight("FunctionTag", *tag);
        TagOpened.Raise(*tag);
        return;
    }
    if (auto news = AfterMarker(url, NewsExternalKey)) {
        LogOpenSpotlight("News", *news);
        NewsOpened.Raise(*news);
        return;
    }
    // Anchored at the start only, so text after the object id is ignored, while a prefix before
    // "typeID=" prevents a match and the call ends without an event. Being static, the pattern is
    // compiled once.
    static const std::regex kObject(R"(^(typeID=)(\d+)(&objectID=)(\d+))");
    std::smatch m;
    if (!std::regex_search(url, m, kObject)) return;
    for (std::size_t g = 1; g < m.size(); ++g)
        Engine::Debug::Log("SpotlightAggregator.ParseExternalActivity: group " + std::to_string(g) + " " + m[g].str());
    // Groups 2 and 4 hold the digits. The pattern sets no limit on their count, so 99999999999
    // matches but does not fit an int32 and gives none here.
    auto type = ParseInt32(m[2].str());
    auto id = ParseInt32(m[4].str());
    // Only the kinds that exist, and numbers that fit.
    if (!type || !id || *type < 0 || *type > static_cast<int>(SkyObjectType::SatelliteGroup)) {
        Engine::Debug::LogError("SpotlightAggregator.ParseExternalActivity: no such object: " + url);
        return;
    }
    auto kind = static_cast<SkyObjectType>(*type);
    LogOpenSpotlight("SkyObject", InfoProvider.GetAnalyticsTag({kind, *id}).value_or(""));
    ObjectOpened.Raise(kind, *id);
}

} // namespace Morvane::Sky
