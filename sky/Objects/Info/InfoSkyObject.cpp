/*
 * Supplies the text machinery that info objects share. Tags are built from the record and drive
 * the translation lookups, whose results feed titles, synonyms and kind names. The public getters
 * fill their cache on first use by calling virtual builders, which lets subclasses change the
 * content without touching the caching. A none result is not remembered, so such a lookup runs
 * again on the next call.
 */
#include "sky/Objects/Info/InfoSkyObject.h"

#include "common/Localization/Localization.h"
#include "sky/Utils/LocalizationExtensions.h"

#include <algorithm>
#include <charconv>

namespace Morvane::Sky {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

InfoSkyObject::InfoSkyObject(const Data::SkyObject& record)
    : id_(record.Id), name_(record.Name), l10nTag_(record.L10nTag) {}

std::string InfoSkyObject::TypeName(SkyObjectType type) { return ToString(type); }

// from_chars takes no leading space or plus sign, so " 5" and "+5" give 0, as do "12a", an empty
// text and a number beyond int32. "-7" gives -7.
std::int32_t InfoSkyObject::ParseInt32OrZero(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

void InfoSkyObject::AddStringToArray(const InfoText& text, std::vector<std::string>& list) {
    if (IsNoneOrEmpty(text)) return;
    // An exact duplicate stops here too, since a text starts with itself.
    for (const auto& entry : list)
        if (StartsWith(entry, *text)) return;
    auto prefix = std::find_if(list.begin(), list.end(), [&](const std::string& e) { return StartsWith(*text, e); });
    // The longer text goes to the end and does not take the old place: adding "Moonlet" to "Moon",
    // "Sun" leaves "Sun", "Moonlet".
    if (prefix != list.end()) list.erase(prefix);
    list.push_back(*text);
}

void InfoSkyObject::AddSplitStringToArray(const InfoText& text, std::vector<std::string>& list) {
    if (IsNoneOrEmpty(text)) return;
    std::size_t start = 0;
    // The bound includes the text's size so that the last part, which has no comma after it, is
    // handled before start moves past the end. "A,,B" adds "A" and "B".
    while (start <= text->size()) {
        auto comma = text->find(',', start);
        if (comma == std::string::npos) comma = text->size();
        if (comma > start) AddStringToArray(text->substr(start, comma - start), list);
        start = comma + 1;
    }
}

InfoText InfoSkyObject::FixTag(const InfoText& text) {
    if (!text) return std::nullopt;
    std::string out;
    out.reserve(text->size());
    static const std::string kTurnedComma = "\xCA\xBB"; // U+02BB
    for (std::size_t i = 0; i < text->size(); ++i) {
        if (text->compare(i, kTurnedComma.size(), kTurnedComma) == 0) {
            // The character is two bytes in UTF-8: this step skips the first and the loop's own
            // increment the second.
            ++i;
            continue;
        }
        out.push_back((*text)[i] == '/' ? '_' : (*text)[i]);
    }
    return out;
}

// The localization tag goes first, which makes it the main tag and the first one tried for
// translations.
std::vector<std::string> InfoSkyObject::PrepareTags() {
    std::vector<std::string> tags;
    if (!l10nTag_.empty()) tags.push_back(l10nTag_);
    if (!IsNoneOrEmpty(name_)) tags.push_back(*FixTag(name_));
    return tags;
}

std::vector<std::string> InfoSkyObject::TagsWithoutName() {
    // The qualified call avoids the virtual one, so an override of PrepareTags can use this helper
    // without recursing.
    auto tags = InfoSkyObject::PrepareTags();
    if (auto fixed = FixTag(name_)) {
        // At most one entry goes, so when the localization tag equals the fixed name, one copy
        // remains.
        auto it = std::find(tags.begin(), tags.end(), *fixed);
        if (it != tags.end()) tags.erase(it);
    }
    return tags;
}

InfoList InfoSkyObject::Tags() {
    // Built here and not in the constructor, where a virtual call would not reach a subclass's
    // PrepareTags.
    if (!tags_) tags_ = std::make_shared<const std::vector<std::string>>(PrepareTags());
    return tags_;
}

std::string InfoSkyObject::MainTag() {
    auto tags = Tags();
    return tags->empty() ? std::string() : tags->front();
}

std::string InfoSkyObject::AnalyticsTag() { return TypeName(type()) + "|" + MainTag(); }

InfoText InfoSkyObject::FirstTranslation(const std::string& prefix, const std::string& table, bool useDefault) {
    auto tags = Tags();
    return LocalizationExtensions::Localize(prefix, tags.get(), table, useDefault);
}

InfoText InfoSkyObject::Title() {
    if (title_) return title_;
    title_ = FirstTranslation("name_", "name");
    // The last resort is a made-up key, such as the type name followed by "_7_TITLE" for id 7, so
    // the title is never empty.
    if (IsNoneOrEmpty(title_)) title_ = TypeName(type()) + "_" + std::to_string(id_) + "_TITLE";
    return title_;
}

InfoText InfoSkyObject::EnglishTitle() {
    if (!englishTitle_) englishTitle_ = FirstTranslation("name_", "name", true);
    return englishTitle_;
}

InfoText InfoSkyObject::ShortTitle() {
    if (shortTitle_) return shortTitle_;
    shortTitle_ = FirstTranslation("shortname_", "name");
    if (IsNoneOrEmpty(shortTitle_)) shortTitle_ = Title();
    return shortTitle_;
}

std::vector<std::string> InfoSkyObject::BuildAlternativeNames() {
    std::vector<std::string> names;
    AddStringToArray(EnglishTitle(), names);
    AddSplitStringToArray(FirstTranslation("syn_", "name"), names);
    return names;
}

InfoList InfoSkyObject::AlternativeNames() {
    if (!alternativeNames_)
        alternativeNames_ = std::make_shared<const std::vector<std::string>>(BuildAlternativeNames());
    return alternativeNames_;
}

InfoList InfoSkyObject::SpecialNames() {
    // Null means the object has no such names at all, unlike an empty list.
    if (!HasSpecialNames()) return nullptr;
    if (!specialNames_) specialNames_ = std::make_shared<const std::vector<std::string>>(BuildSpecialNames());
    return specialNames_;
}

InfoList InfoSkyObject::LocalizeTypes(bool) { return nullptr; }

InfoList InfoSkyObject::LocalizedTypes() {
    if (!localizedTypes_) localizedTypes_ = LocalizeTypes(false);
    return localizedTypes_;
}

InfoList InfoSkyObject::EnglishTypes() {
    if (!englishTypes_) englishTypes_ = LocalizeTypes(true);
    return englishTypes_;
}

// The order of keys matters through the prefix rule: once "Satellites" is in the list, "Satellite"
// is dropped. Entries passed in list stay ahead of the new ones unless a longer text replaces
// them.
InfoList InfoSkyObject::TypesFromKeys(const std::vector<std::string>& keys, bool useDefault,
                                      std::vector<std::string>&& list) {
    for (const auto& key : keys) {
        bool split = !key.empty() && key.front() == '*';
        std::string bare = split ? key.substr(1) : key;
        std::string text = Localization::Localize(bare, useDefault, std::string("astroterms"));
        if (split) AddSplitStringToArray(text, list);
        else AddStringToArray(text, list);
    }
    return std::make_shared<const std::vector<std::string>>(std::move(list));
}

} // namespace Morvane::Sky
