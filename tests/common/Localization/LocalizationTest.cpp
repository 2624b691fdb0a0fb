/*
 * Tests the static Localization class: which language and region become active, which table file
 * answers a lookup, and what is shown when a text is missing. The three suite names are aliases of
 * one fixture, which supplies the store, the device locale, table files and recorders for errors
 * and crash data. Languages, culture and tables are cached after first use, so the order of
 * writes, resets and lookups within a test is part of what it checks. The last tests cover lookups
 * from other threads.
 */
#include <atomic>
#include <thread>

#include "tests/common/Localization/LocalizationTestSupport.h"

using Morvane::Localization;

using LocalizationLanguages = LocalizationFixture;
using LocalizationTables = LocalizationFixture;
using LocalizationRegion = LocalizationFixture;

// Country decides between the two Chinese variants: HK and MO give zh_TW, while SG, no country and
// the unknown XX give zh_CN. An unsupported language such as sv becomes English.
TEST_F(LocalizationLanguages, DeviceLocalesResolveToSupportedLanguages) {
    struct Case {
        const char* language;
        const char* country;
        const char* active;
    };
    const Case cases[] = {
        {"zh", "HK", "zh_TW"}, {"zh", "SG", "zh_CN"}, {"zh", "", "zh_CN"}, {"zh", "MO", "zh_TW"}, {"zh", "XX", "zh_CN"},
        {"pt", "BR", "pt"},    {"de", "AT", "de"},    {"sv", "SE", "en"},  {"ja", "JP", "ja"},
    };
    for (const Case& c : cases) {
        // The active language is cached, so without this reset the second case would still see the
        // result of the first.
        Localization::ResetActiveLanguages();
        SetLocale(c.language, c.country);
        EXPECT_EQ(Localization::activeLanguage(), c.active) << c.language << "_" << c.country;
        EXPECT_EQ(crashKeys["activeLanguage"], c.active);
    }
    SetLocale("zh", "HK");
    Localization::ResetActiveLanguages();
    EXPECT_EQ(Localization::systemLanguage(), "zh_TW");
    EXPECT_EQ(crashKeys["systemLanguage"], "zh_TW");
    // The code and the file name differ for zh_TW alone of the two: its tables are named zh, as
    // the zh_main written below, while zh_CN keeps its full code.
    EXPECT_EQ(Localization::ActiveLanguagePath(), "zh");
    WriteTable("Resources", "zh_main", "\"HELLO\" = \"\xE4\xBD\xA0\xE5\xA5\xBD\";");
    EXPECT_EQ(Localization::Localize("HELLO"), "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(Localization::LanguagePath("zh_CN"), "zh_CN");
    EXPECT_EQ(Localization::FormatLanguage("zh_CN"), "zh-CN");
}

TEST_F(LocalizationLanguages, StoredChoiceIsKeptAsGivenAndNormalisedWhenRead) {
    Localization::activeLanguage("de_CH");
    // The store is read before the getter is called, because the getter may itself change the
    // stored value, as the unsupported sv shows.
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), "de_CH");
    EXPECT_EQ(Localization::activeLanguage(), "de");

    Localization::activeLanguage("sv");
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), "sv");
    EXPECT_EQ(Localization::activeLanguage(), "en");
    // Reading an unsupported choice falls back to English and also deletes the choice, so the
    // device's language can count again later.
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), std::nullopt);

    // A stored choice wins over the device.
    store->SetString("UserSelectedLanguage", "fr_FR");
    SetLocale("ja", "JP");
    Localization::ResetActiveLanguages();
    EXPECT_EQ(Localization::activeLanguage(), "ja"); // the reset deleted the choice
    store->SetString("UserSelectedLanguage", "fr_FR");
    // The default is English whatever the device says: the locale is still ja and fr_FR has just
    // been stored, yet en becomes active and the stored choice is removed.
    Localization::SetDefaultLanguage();
    EXPECT_EQ(Localization::activeLanguage(), "en");
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), std::nullopt);
}

TEST_F(LocalizationLanguages, SupportedListIsNormalisedAndAMissingListIsReported) {
    // Hyphens become underscores and the Chinese region is resolved as for a device, so zh-HK ends
    // as zh_TW. pt-BR keeps its region here.
    Localization::SetSupportedLanguagesProvider([] {
        return std::optional<std::vector<std::string>>({"en", "zh-HK", "pt-BR"});
    });
    EXPECT_EQ(Localization::SupportedLanguages(), (std::vector<std::string>{"en", "zh_TW", "pt_BR"}));
    // An empty optional means no list could be read. The result is an empty list and one reported
    // error, not an exception.
    Localization::SetSupportedLanguagesProvider([] { return std::optional<std::vector<std::string>>(); });
    EXPECT_TRUE(Localization::SupportedLanguages().empty());
    EXPECT_EQ(errors, (std::vector<std::string>{"Localization.SupportedLanguages: Wrong type"}));
}

TEST_F(LocalizationTables, LookupRulesForTagsAndLanguages) {
    WriteTable("Resources", "en_main",
               "\"ONLY_EN\" = \"English only\"; \"BOTH\" = \"Both (en)\"; \"YEAR\" = \"Year %{RT_YEAR}\";");
    WriteTable("Resources", "de_main", "\"BOTH\" = \"Beide\";");
    Localization::activeLanguage("de");
    EXPECT_EQ(Localization::Localize("BOTH"), "Beide");
    EXPECT_EQ(Localization::Localize("ONLY_EN"), "English only"); // the German table lacks it
    // The flag asks for the English text even while German is active; an empty table name means
    // main.
    EXPECT_EQ(Localization::Localize("BOTH", true, ""), "Both (en)");
    EXPECT_EQ(Localization::Localize("BOTH", false, "main"), "Beide");
    EXPECT_EQ(Localization::Localize("YEAR", "", "en"), "Year %{RT_YEAR}"); // placeholders stay for the caller
    EXPECT_EQ(Localization::Localize(""), "");
    EXPECT_EQ(Localization::Localize("BOTH", "", "zh-TW"), "BOTH");
    // With this switch on, a lookup returns the tag itself even where a text exists. It is turned
    // on last because it would spoil the lookups above.
    Localization::UseTags(true);
    EXPECT_EQ(Localization::Localize("BOTH"), "BOTH");
}

// A key the language's table lacks shows its English text, from the same table only; a key
// English lacks too stays a key.
TEST_F(LocalizationTables, AKeyMissingFromTheLanguageShowsItsEnglishText) {
    WriteTable("Resources", "en_main", "\"HINT\" = \"Tap the clock\"; \"BOTH\" = \"Both\";");
    WriteTable("Resources", "ru_main", "\"BOTH\" = \"Oba\";");
    WriteTable("Resources", "en_share", "\"ONLY_SHARE\" = \"Shared\";");
    // The Russian share table has to exist with some other key, so that ONLY_SHARE tests a missing
    // key and not a missing table.
    WriteTable("Resources", "ru_share", "\"OTHER\" = \"Drugoi\";");
    Localization::activeLanguage("ru");
    const struct {
        const char *tag, *table, *text;
    } cases[] = {{"HINT", "", "Tap the clock"},        {"BOTH", "main", "Oba"},   {"ONLY_SHARE", "share", "Shared"},
                 {"ONLY_SHARE", "main", "ONLY_SHARE"}, {"HINT", "share", "HINT"}, {"NOWHERE", "main", "NOWHERE"}};
    for (const auto& c : cases) EXPECT_EQ(Localization::Localize(c.tag, c.table), c.text) << c.tag << " " << c.table;
    // Borrowing an English text must not switch the active language, or the lookups that follow
    // would all turn English.
    EXPECT_EQ(Localization::activeLanguage(), "ru");
    EXPECT_TRUE(errors.empty());
}

// A key the Russian table has not caught up with shows the English text, and the log says so
// once, however often the key is asked for; keys both tables have, and keys neither has, say nothing.
TEST_F(LocalizationTables, AKeyMissingFromTheLanguageIsLoggedOnceWhenEnglishStandsIn) {
    Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_FIXTURES_DIR) + "/localization/fallback");
    std::vector<std::string> warnings;
    // The listener writes into a local vector, so it is removed by its id before the test ends.
    // Checks up to that point are EXPECTs, which do not return early and skip the removal.
    const int id = Engine::Debug::AddListener([&](const std::string& m, const std::string&, Engine::LogType t) {
        if (t == Engine::LogType::Warning) warnings.push_back(m);
    });
    Localization::activeLanguage("ru");
    const struct {
        const char *tag, *text;
    } cases[] = {{"MENU", "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E"},
                 {"MENU_NEW_ROW", "A row added after the translation"},
                 {"MENU_NIGHT_MODE", "\xD0\x9D\xD0\xBE\xD1\x87\xD0\xBD\xD0\xBE\xD0\xB9 "
                                     "\xD1\x80\xD0\xB5\xD0\xB6\xD0\xB8\xD0\xBC"},
                 {"MENU_NOWHERE", "MENU_NOWHERE"}};
    // Three rounds of four keys make twelve lookups, three of them for MENU_NEW_ROW, and still a
    // single warning is expected.
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases) EXPECT_EQ(Localization::Localize(c.tag), c.text) << c.tag;
    // A switch of language empties the table cache, not what was already reported.
    Localization::activeLanguage("en");
    Localization::activeLanguage("ru");
    EXPECT_EQ(Localization::Localize("MENU_NEW_ROW"), "A row added after the translation");
    Engine::Debug::RemoveListener(id);
    // Comparing the whole list also shows that MENU_NOWHERE, which neither table has, left no
    // warning.
    EXPECT_EQ(warnings, std::vector<std::string>{"Localization.Localize: MENU_NEW_ROW has no text in main_ru, "
                                                 "showing the English text"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizationTables, AMissingTableFallsBackToEnglishForThatTableOnly) {
    WriteTable("StreamingAssets", "en_alert", "\"OK\" = \"OK\";");
    WriteTable("Resources", "de_main", "\"HI\" = \"Hallo\";");
    Localization::activeLanguage("de");
    // Only English has the alert table: its text is used, German stays active.
    EXPECT_EQ(Localization::Localize("OK", "alert"), "OK");
    EXPECT_EQ(Localization::activeLanguage(), "de");
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), "de");
    EXPECT_EQ(Localization::Localize("HI"), "Hallo");
    // No source has the table at all: the tag, still without switching.
    EXPECT_EQ(Localization::Localize("X", "nowhere"), "X");
    // A table found in no source is reported as a null pointer, which callers must check before
    // use.
    EXPECT_EQ(Localization::GetTranslations("nowhere"), nullptr);
    EXPECT_EQ(Localization::activeLanguage(), "de");
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), "de");
}

// The order is Resources, then StreamingAssets, then persistent data. Each table name is placed in
// a different set of sources, so its text tells where the search stopped.
TEST_F(LocalizationTables, SourcesAreTriedInOrderAndAFaultySourceIsSkipped) {
    WriteTable("Resources", "en_common", "\"T\" = \"from resources\";");
    WriteTable("StreamingAssets", "en_common", "\"T\" = \"from streaming assets\";");
    // The leading bytes are a UTF-8 byte order mark, which has to be skipped before the first key
    // is read.
    WriteTable("StreamingAssets", "en_share", "\xEF\xBB\xBF\"T\" = \"from streaming assets\";");
    WriteTable("Persistent", "en_share", "\"T\" = \"from persistent data\";");
    WriteTable("Persistent", "en_info", "\"T\" = \"from persistent data\";");
    // The string is never closed, so this file fails to parse. The failure is reported once and
    // the search goes on to the next source.
    WriteTable("Resources", "en_iso", "\"T\" = \"broken");
    WriteTable("StreamingAssets", "en_iso", "\"T\" = \"from streaming assets\";");
    EXPECT_EQ(Localization::Localize("T", "common"), "from resources");
    EXPECT_EQ(Localization::Localize("T", "share"), "from streaming assets");
    EXPECT_EQ(Localization::Localize("T", "info"), "from persistent data");
    EXPECT_EQ(Localization::Localize("T", "iso"), "from streaming assets");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Unexpected end of file while reading a string"), std::string::npos) << errors[0];
    // Cached: a changed file is not read again.
    WriteTable("Resources", "en_common", "\"T\" = \"changed\";");
    EXPECT_EQ(Localization::Localize("T", "common"), "from resources");
    // Changing the language empties the table cache. French has no common table, so the English
    // one is read from disk again and now shows the changed text.
    Localization::activeLanguage("fr");
    EXPECT_EQ(Localization::Localize("T", "common"), "changed");
}

TEST_F(LocalizationTables, StreamingAssetsFilesMayCarryUtf16) {
    const std::u16string text = u"\"T\" = \"\u00e9t\u00e9\";";
    // FF FE is the little-endian UTF-16 mark, so the low byte of each unit comes first: U+00E9 is
    // written as E9 00. The lookup must return the same character as UTF-8, C3 A9.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    WriteTable("StreamingAssets", "fr_main", bytes);
    Localization::activeLanguage("fr");
    EXPECT_EQ(Localization::Localize("T"), "\xC3\xA9t\xC3\xA9");
}

namespace {

// Stands in for the downloaded texts. Mappings are keyed "table/tag", texts by tag alone, and each
// text request is recorded so that a test can see which tag was asked for and how.
class FakeModifier : public Morvane::ILocalizationModifier {
public:
    bool MapTag(const std::string& tag, const std::string& table, std::string& mapped) override {
        const auto it = mapping.find(table + "/" + tag);
        if (it == mapping.end()) return false;
        mapped = it->second;
        return true;
    }
    std::optional<std::string> Localize(const std::string& tag, const std::string& table, const std::string& language,
                                        bool nullIfFail) override {
        asked.push_back(tag + "/" + table + "/" + language + (nullIfFail ? "/null" : ""));
        const auto it = texts.find(tag);
        if (it != texts.end()) return it->second;
        // Follows the interface's two ways of failing: nothing when the caller wants to search on,
        // otherwise the tag itself.
        return nullIfFail ? std::nullopt : std::optional<std::string>(tag);
    }
    // Handlers are not kept, so this fake cannot announce a change of mapping; the id is a mere
    // placeholder.
    int AddMappingUpdatedHandler(std::function<void()>) override { return 1; }
    void RemoveMappingUpdatedHandler(int) override {}

    std::map<std::string, std::string> mapping, texts;
    std::vector<std::string> asked;
};

} // namespace

TEST_F(LocalizationTables, OverrideLayerAnswersFirstAndMapsTags) {
    WriteTable("Resources", "en_main", "\"A\" = \"shipped A\"; \"B\" = \"shipped B\"; \"C\" = \"shipped C\";");
    FakeModifier modifier;
    modifier.mapping = {{"main/A", "B"}, {"main/C", "MISSING"}};
    modifier.texts = {{"D", "downloaded D"}};
    Localization::LocalizationModifier(&modifier);
    // The table is written again with D added before any lookup has cached it, so D has both a
    // shipped and a downloaded text and the downloaded one must win.
    WriteTable("Resources", "en_main",
               "\"A\" = \"shipped A\"; \"B\" = \"shipped B\"; \"C\" = \"shipped C\"; \"D\" = \"shipped D\";");
    EXPECT_EQ(Localization::Localize("D"), "downloaded D");
    EXPECT_EQ(Localization::Localize("A"), "shipped B");
    // The modifier is asked for the mapped tag B, not for A, and with the null form, so that an
    // absent text lets the search continue in the shipped table.
    EXPECT_EQ(modifier.asked.back(), "B/main/en/null");
    // Texts of the modifier are asked for anew on each lookup: the new B shows at once, although
    // the shipped table is cached.
    modifier.texts["B"] = "downloaded B";
    EXPECT_EQ(Localization::Localize("A"), "downloaded B");
    EXPECT_EQ(Localization::Localize("C"), "shipped C");
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Localization.Localize: Mapped tag is found nowhere: MISSING original tag: C"}));
    // The modifier is a local of this test, so it is unregistered before it goes out of scope.
    Localization::LocalizationModifier(nullptr);
}

TEST_F(LocalizationTables, LookupsOffTheMainThreadAreReported) {
    WriteTable("Resources", "en_main", "\"A\" = \"a\";");
    // From here on, lookups on other threads count as background lookups. They are answered as
    // usual and merely leave a line in the crash log.
    Localization::SetMainThreadId(std::this_thread::get_id());
    EXPECT_EQ(Localization::Localize("A"), "a");
    EXPECT_TRUE(crashLines.empty());
    std::string fromWorker;
    std::thread worker([&] { fromWorker = Localization::Localize("A"); });
    // Joining before the checks makes the worker's writes to fromWorker and crashLines visible
    // here.
    worker.join();
    EXPECT_EQ(fromWorker, "a");
    ASSERT_EQ(crashLines.size(), 1u);
    // Just the beginning is compared, since the stack text after it varies.
    EXPECT_EQ(crashLines[0].rfind("GetTranslation.InBackgroundThread: main en stack: ", 0), 0u) << crashLines[0];
}

TEST_F(LocalizationRegion, RegionCultureIsFoundByNameWithFallbacks) {
    struct Case {
        const char* region;
        const char* culture;
    };
    // The full name is tried first, then the country, then English: qq_DE has an unknown language
    // and ends as DE, while qq alone has nothing left and gives en. Keep pt-BR last, because the
    // final check expects its culture to be the cached one.
    const Case cases[] = {{"zh_CN", "zh-CN"}, {"de", "de"}, {"qq_DE", "DE"}, {"qq", "en"}, {"pt-BR", "pt-BR"}};
    for (const Case& c : cases) {
        Localization::SetCustomLanguageAndRegion("en", c.region);
        EXPECT_EQ(Localization::RegionCultureInfo().Name(), c.culture) << c.region;
        EXPECT_EQ(crashKeys["regionCulture"], c.culture);
    }
    // The region follows the language only until it is first derived.
    Localization::ResetActiveRegion();
    // The first read after the reset derives the region from ja and keeps it, so the later switch
    // to ru no longer changes it.
    Localization::activeLanguage("ja");
    EXPECT_EQ(Localization::activeRegion(), "ja");
    Localization::activeLanguage("ru");
    EXPECT_EQ(Localization::activeRegion(), "ja");
    EXPECT_EQ(Localization::RegionCultureInfo().Name(), "pt-BR"); // a cached culture stays after ResetActiveRegion
}

TEST_F(LocalizationTables, PoolThreadsMayLookUpWhileTheLanguageChanges) {
    WriteTable("Resources", "en_common", "\"T\" = \"en\";");
    WriteTable("Resources", "de_common", "\"T\" = \"de\";");
    // The fixture's reporter fills shared records. Empty functions take its place, so that four
    // workers and the switching main thread do not write to them at once.
    Localization::SetCrashReporter([](const std::string&, const std::string&) {}, [](const std::string&) {});
    Localization::activeLanguage("en");
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            while (!stop) {
                const std::string text = Localization::Localize("T", "common");
                // Either language is right while switching goes on; anything else, such as the
                // bare tag T, would mean a lookup saw a half-changed state. Workers just count,
                // and the check is made after they have ended.
                if (text != "en" && text != "de") ++wrong;
            }
        });
    }
    // The last round has i = 199, which is odd, so English is active when the loop ends and the
    // final lookup has a definite answer.
    for (int i = 0; i < 200; ++i) Localization::activeLanguage(i % 2 == 0 ? "de" : "en");
    // The flag must be set before the joins, since the workers loop until they see it.
    stop = true;
    for (std::thread& t : workers) t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Localization::Localize("T", "common"), "en");
}
