#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sky/Data/Data.h"
#include "sky/Objects/Info/IInfoObject.h"

namespace Morvane::Sky {

// The shared rules of every info object: tags from the record's localization
// tag and name, titles and names from the "name" table, kind names from
// "astroterms". Each text is computed on first use and kept; not thread-safe.
class InfoSkyObject : public IInfoObject {
public:
    explicit InfoSkyObject(const Data::SkyObject& record);

    std::int32_t id() const { return id_; }
    const std::string& L10nTag() const { return l10nTag_; }

    InfoList Tags() override;
    std::string MainTag() override;
    std::string galleryTag() override { return MainTag(); }
    std::string AnalyticsTag() override;
    InfoText name() const override { return name_; }
    InfoText Title() override;
    InfoText ShortTitle() override;
    InfoText Comment() override { return std::nullopt; }
    InfoText EnglishTitle() override;
    InfoList AlternativeNames() override;
    InfoList SpecialNames() override;
    InfoList LocalizedTypes() override;
    InfoList EnglishTypes() override;

    // Adds text unless an entry already starts with it; drops the first entry
    // the text starts with, so of names that prefix each other the longest stays.
    static void AddStringToArray(const InfoText& text, std::vector<std::string>& list);
    // The same for each non-empty comma-separated part, untrimmed.
    static void AddSplitStringToArray(const InfoText& text, std::vector<std::string>& list);
    // A name usable as a tag: "/" becomes "_", U+02BB goes.
    static InfoText FixTag(const InfoText& text);

protected:
    virtual std::vector<std::string> PrepareTags();
    // PrepareTags of the base without the first tag that is the fixed name.
    std::vector<std::string> TagsWithoutName();
    virtual std::vector<std::string> BuildAlternativeNames();
    virtual std::vector<std::string> BuildSpecialNames() { return {}; }
    virtual bool HasSpecialNames() const { return false; }
    // The kind names in the active language or in English; none for the base.
    virtual InfoList LocalizeTypes(bool useDefault);

    // The first translation of prefix + tag over the tags; none when none has
    // one, the empty text without tags.
    InfoText FirstTranslation(const std::string& prefix, const std::string& table, bool useDefault = false);
    // A kind-name list from "astroterms" keys; a key starting with '*' is split at commas.
    static InfoList TypesFromKeys(const std::vector<std::string>& keys, bool useDefault,
                                  std::vector<std::string>&& list = {});
    static bool IsNoneOrEmpty(const InfoText& text) { return !text || text->empty(); }
    static std::string TypeName(SkyObjectType type);
    // A decimal int32 filling the whole text, else 0.
    static std::int32_t ParseInt32OrZero(const std::string& text);

    std::int32_t id_ = 0;
    InfoText name_;
    std::string l10nTag_;
    InfoList tags_;
    InfoText title_, shortTitle_, comment_, englishTitle_;
    bool commentSet_ = false;
    InfoList alternativeNames_, specialNames_, localizedTypes_, englishTypes_;
};

} // namespace Morvane::Sky
