// The first translation among an object's tags: a tag's own translation in the active
// language wins over an earlier tag's English stand-in, which comes only when no tag has one.
#include "tests/common/Localization/LocalizationTestSupport.h"

#include "sky/Utils/LocalizationExtensions.h"

namespace {

using Morvane::Localization;
using Morvane::Sky::LocalizationExtensions;
using LocalizedTags = LocalizationFixture;

TEST_F(LocalizedTags, AnOwnTranslationOfALaterTagWinsOverAnEarlierTagsEnglish) {
    WriteTable("Resources", "en_name",
               "\"name_first\" = \"First\"; \"name_second\" = \"Second\"; \"name_same\" = \"Same\";");
    WriteTable("Resources", "de_name", "\"name_second\" = \"Zweite\"; \"name_same\" = \"Same\";");
    Localization::activeLanguage("de");
    const std::string prefix = "name_";
    const struct {
        std::vector<std::string> tags;
        bool english;
        std::optional<std::string> text;
    } cases[] = {{{"first", "second"}, false, "Zweite"},
                 {{"first", "second"}, true, "First"},
                 {{"same", "second"}, false, "Same"}, // German that reads as English is still German
                 {{"first", "none"}, false, "First"},
                 {{"none"}, false, std::nullopt},
                 {{}, false, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationExtensions::Localize(prefix, &c.tags, "name", c.english), c.text)
            << (c.tags.empty() ? "" : c.tags.front()) << " english " << c.english;
}

} // namespace
