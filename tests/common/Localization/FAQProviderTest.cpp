/*
 * Drives FAQProvider and CustomProvider through the menu fixture and checks the rows they build. A
 * test writes question lists and string tables into temporary folders, picks a language, asks a
 * provider for sections and compares the flattened rows; two tests read the shipped resources
 * instead. The folders, the language and the provider's own state are process-wide, so the fixture
 * sets them before a test and resets provider and paths after it. The download test also runs a
 * local file server and pumps frames until the log or the disk shows the result.
 */
#include "common/Localization/FAQ/FAQProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/AssetLocations.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Utils/Paths.h"
#include "common/Utils/Zip.h"
#include "tests/common/Interface/Menu/MenuFixture.h"
#include "tests/common/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::CustomProvider;
using Morvane::FAQProvider;
using Morvane::Localization;
using TestSupport::TempDir;

// Parent folders are made first because the fixture's constructor creates just
// resources/Localization, streaming and data, while tests also write below data/faq,
// data/Localization and streaming/faq.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    TempDir::Write(path, text);
}

// Tables and packaged files in folders of their own; the persistent data
// folder is the same for the provider and for the table lookups.
class FAQProviderTest : public MenuSupport::MenuTest {
protected:
    // The same folders are given to AssetLocations, used for table lookups, and to Paths, used by
    // the provider. If the two disagreed, a table found by one would be missing for the other.
    FAQProviderTest() {
        for (const char* f : {"resources/Localization", "streaming", "data"}) fs::create_directories(dir_.Path() / f);
        Morvane::AssetLocations::SetResourcesPath((dir_.Path() / "resources").string());
        Morvane::AssetLocations::SetStreamingAssetsPath((dir_.Path() / "streaming").string());
        Morvane::AssetLocations::SetPersistentDataPath(Data().string());
        Morvane::Paths::StreamingAssetsPath((dir_.Path() / "streaming").string());
        Morvane::Paths::PersistentDataPath(Data().string());
        // Tests here activate en, de and zh_TW, so all three have to be listed: a language outside
        // the list would be read back as English.
        Localization::SetSupportedLanguagesProvider([] {
            return std::optional<std::vector<std::string>>({"en", "de", "zh_TW"});
        });
        FAQProvider::ResetForTests();
    }
    // dir_ is destroyed after this body has run, so the folders still exist while the static state
    // that points into them is cleared.
    ~FAQProviderTest() override {
        FAQProvider::ResetForTests();
        Morvane::AssetLocations::Reset();
        Morvane::Paths::ResetForTests();
    }
    fs::path Data() const { return dir_.Path() / "data"; }
    void UseLanguage(const std::string& language) { Localization::activeLanguage(language); }
    // The array begins with the number 5, which is no question, so tests built on this list also
    // show that such an entry is skipped: FaqJson(3) has four elements but counts as three
    // questions. Ask for at least one question, since zero would leave a trailing comma and no
    // valid JSON.
    static std::string FaqJson(int questions) {
        std::string out = R"({"FAQ": [5, )";
        for (int i = 1; i <= questions; ++i)
            out += std::string(i > 1 ? ", " : "") + R"({"question": "Q)" + std::to_string(i) + R"(", "answer": "A)" +
                   std::to_string(i) + R"("})";
        return out + "]}";
    }
    // The keys match the tags FaqJson writes. Table("en", 1) yields "Q1" = "en question 1" and
    // "A1" = "en answer 1"; the prefix ends up in the visible text and so tells which of several
    // tables was read.
    static std::string Table(const std::string& prefix, int questions) {
        std::string out;
        for (int i = 1; i <= questions; ++i) {
            const std::string n = std::to_string(i);
            out += "\"Q" + n + "\" = \"" + prefix + " question " + n + "\";\n\"A" + n + "\" = \"" + prefix +
                   " answer " + n + "\";\n";
        }
        return out;
    }
    // (name, title, comment) of every item, and the row each question's tap scrolls to.
    struct Row {
        std::string name, title, comment;
    };
    // Sections are flattened in order, so with a single section a row's index here equals its
    // index in the list. An item without a control yields "<no cell>" and fails a comparison with
    // readable text instead of a null access.
    std::vector<Row> Rows(const Morvane::MenuSections& sections) {
        std::vector<Row> rows;
        for (auto& s : sections)
            for (int i = 0; i < s->ItemsCount(); ++i) {
                auto* item = s->Items(i);
                rows.push_back({item->Name(), item->Control() ? item->Control()->Title() : "<no cell>",
                                item->Control() ? item->Control()->Comment() : "<no cell>"});
            }
        return rows;
    }

    // Frames until the condition holds, for at most ten seconds.
    bool FramesUntil(const std::function<bool()>& condition) {
        // The condition is tested before the clock, so one that already holds runs no frame, and
        // one that turns true in the last frame still counts as met.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // As a member it is ready before the constructor's body asks for its path.
    TempDir dir_;
};

// Questions fill the first rows and answers the rest, so with three questions the answer to row i
// sits at row i + 3.
TEST_F(FAQProviderTest, ThreeQuestionsGiveTheirRowsPointingAtTheAnswersThenTheAnswers) {
    Write(Data() / "faq" / "faq.json", FaqJson(3));
    Write(Data() / "Localization" / "en_faq.strings", Table("en", 3));
    UseLanguage("en");
    auto sections = FAQProvider::CreateFAQ(controller.get(), builder(), list);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]->Name(), "");
    auto rows = Rows(sections);
    ASSERT_EQ(rows.size(), 6u);
    const char* names[] = {"q1", "q2", "q3", "a1", "a2", "a3"};
    for (int i = 0; i < 6; ++i) {
        // The remainder maps both halves to the same question number: i = 1 and i = 4 both give 2,
        // so q2 and a2 share the title "en question 2".
        const std::string n = std::to_string(i % 3 + 1);
        EXPECT_EQ(rows[i].name, names[i]);
        EXPECT_EQ(rows[i].title, "en question " + n);
        // A question row has an empty comment; the answer text shows up in the second half alone.
        EXPECT_EQ(rows[i].comment, i < 3 ? std::string() : "en answer " + n);
    }
    for (int i = 0; i < 3; ++i) {
        auto* cell = sections[0]->Items(i)->Control();
        // Raising the event stands for a tap. The controller records the action, which has to name
        // the answer's row, not the question's.
        cell->OnButtonClick.Raise(cell);
    }
    EXPECT_EQ(controller->steps,
              (std::vector<std::string>{"action ScrollToRow 3", "action ScrollToRow 4", "action ScrollToRow 5"}));
    // Questions are counted, not rows: three, although the section has six items.
    EXPECT_EQ(FAQProvider::FAQItemsCount(), 3);
    // The downloaded table stays where it was.
    EXPECT_TRUE(fs::exists(Data() / "Localization" / "en_faq.strings"));
}

// For the FAQ, zh_TW is shortened to zh. The table with the full code is written first to show
// that it does not count, and its different prefix proves later that the rows were not read from
// it.
TEST_F(FAQProviderTest, TraditionalChineseReadsTheZhTable) {
    Write(Data() / "faq" / "faq.json", FaqJson(1));
    UseLanguage("zh_TW");
    EXPECT_EQ(FAQProvider::FAQLang(), "zh");
    Write(Data() / "Localization" / "zh_TW_faq.strings", Table("tw", 1));
    EXPECT_FALSE(FAQProvider::RequiredFAQFilesExist("zh_TW"));
    Write(Data() / "Localization" / "zh_faq.strings", Table("zh", 1));
    EXPECT_TRUE(FAQProvider::RequiredFAQFilesExist("zh_TW"));
    auto rows = Rows(FAQProvider::CreateFAQ(controller.get(), builder(), list));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "zh question 1");
    EXPECT_EQ(rows[1].comment, "zh answer 1");
}

// The two sources differ in size as well as in prefix: two packaged questions make four rows,
// whereas the four downloaded ones would make eight.
TEST_F(FAQProviderTest, WithoutADownloadThePackagedEnglishFAQStandsInAndItsCopyIsRemoved) {
    Write(dir_.Path() / "streaming" / "faq" / "faq.json", FaqJson(2));
    Write(dir_.Path() / "streaming" / "faq" / "en_faq.strings", Table("packaged", 2));
    // A download for another language does not count for German.
    Write(Data() / "faq" / "faq.json", FaqJson(4));
    Write(Data() / "Localization" / "en_faq.strings", Table("en", 4));
    UseLanguage("de");
    auto rows = Rows(FAQProvider::CreateFAQ(controller.get(), builder(), list));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].title, "packaged question 1");
    EXPECT_EQ(rows[3].comment, "packaged answer 2");
    // A German-named table left here, beside the faq.json already in the data folder, would look
    // like a finished German download the next time the required files are checked.
    EXPECT_FALSE(fs::exists(Data() / "Localization" / "de_faq.strings"));
    EXPECT_EQ(logs.CountStartingWith("FAQProvider.Load copy EN localization from "), 1u);
    EXPECT_EQ(FAQProvider::FAQItemsCount(), 2);

    // Without any FAQ the list has no section.
    fs::remove_all(dir_.Path() / "streaming" / "faq");
    // The English download is still in the data folder at this point, and German still does not
    // fall back to it.
    EXPECT_TRUE(FAQProvider::CreateFAQ(controller.get(), builder(), list).empty());
}

// The menu's pages of these names hold the providers' rows, too tall to snap
// to; a page of any other name reads its sections from the description.
TEST_F(FAQProviderTest, TheMenuPagesOfTheQuestionsHowToAndGlossaryHoldTheProvidersRows) {
    Write(Data() / "faq" / "faq.json", FaqJson(2));
    Write(Data() / "Localization" / "en_faq.strings", Table("en", 2));
    Write(dir_.Path() / "resources" / "Localization" / "en_howto.strings",
          "\"HOWTO_SKY_1_TITLE\" = \"Find a star\";\n\"HOWTO_SKY_1_TEXT\" = \"Point the phone.\";");
    Write(dir_.Path() / "resources" / "Localization" / "en_glossary.strings",
          "\"GLOSSARY_01_TERM\" = \"Zenith\";\n\"GLOSSARY_01_DESC\" = \"Overhead.\";\n"
          "\"GLOSSARY_02_TERM\" = \"Nadir\";\n\"GLOSSARY_02_DESC\" = \"Underfoot.\";");
    UseLanguage("en");
    // With an empty description, rows on a page can have come from a provider alone. The described
    // page is the counterpart: no provider knows HELP_CREDITS, so its one row must come from the
    // JSON.
    const nlohmann::ordered_json empty = nlohmann::ordered_json::array();
    const nlohmann::ordered_json described = nlohmann::ordered_json::parse(
        R"([{"name": "", "items": [{"type": "text", "name": "Plain", "text": "Plain"}]}])");
    // The snaps field is the expected discreteMagnet: false for the pages filled by a provider,
    // true for the one read from its description.
    struct Case {
        const char* name;
        const nlohmann::ordered_json* sections;
        std::vector<std::string> rows;
        bool snaps;
    } cases[] = {{"HELP_FAQ", &empty, {"q1", "q2", "a1", "a2"}, false},
                 {"HOWTO_SKY", &empty, {"HowTo1"}, false},
                 {"menuGlossary", &empty, {"Glossary1", "Glossary2"}, false},
                 {"HELP_CREDITS", &described, {"Plain"}, true}};
    for (const Case& c : cases) {
        auto* page = Engine::SceneObject::Create(c.name, list)->AddComponent<Morvane::Interface::Menu::NewMenuList>();
        // A failed Init ends the test here, because the loops below read the page's description.
        ASSERT_TRUE(page->Init(c.name, c.sections, controller.get(), builder())) << c.name;
        std::vector<std::string> rows;
        for (int s = 0; s < page->Description()->SectionsCount(); ++s)
            for (int i = 0; i < page->Description()->Sections(s)->ItemsCount(); ++i)
                rows.push_back(page->Description()->Sections(s)->Items(i)->Name());
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(page->discreteMagnet, c.snaps) << c.name;
    }
}

TEST_F(FAQProviderTest, TheShippedFAQHasATextForEveryTag) {
    // This replaces the temporary streaming folder. The data folder stays empty, so the provider
    // has no download and must use the packaged files.
    Morvane::Paths::StreamingAssetsPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/StreamingAssets");
    UseLanguage("en");
    auto sections = FAQProvider::CreateFAQ(controller.get(), builder(), list);
    auto rows = Rows(sections);
    ASSERT_GE(rows.size(), 2u);
    for (auto& row : rows) {
        // A lookup that finds no text gives back its tag, so a title starting with FAQ_ means a
        // missing entry. Searching backwards from position 0 matches at the start of the string
        // and nowhere else, so FAQ_ later in a sentence does no harm.
        EXPECT_EQ(row.title.rfind("FAQ_", 0), std::string::npos) << row.name;
        EXPECT_EQ(row.comment.rfind("FAQ_", 0), std::string::npos) << row.name;
    }
}

TEST_F(FAQProviderTest, TheDownloadedArchiveInstallsOnlyFAQTablesAndABadArchiveIsDeleted) {
    // The subfolders repeat the path the provider asks for below its server address; with the base
    // /f/ the archive must answer at /f/Noctilo2/v5/faq.zip.
    const fs::path source = dir_.Path() / "source", served = dir_.Path() / "served" / "Noctilo2" / "v5";
    Write(source / "faq.json", FaqJson(1));
    Write(source / "en_faq.strings", Table("downloaded", 1));
    Write(source / "pt_BR_faq.strings", Table("br", 1));
    // This is a table of the main texts. Were it installed along with the FAQ tables, a FAQ
    // download could change texts of the menu.
    Write(source / "en_main.strings", "\"MENU\" = \"planted\";");
    fs::create_directories(served);
    Morvane::Zip::ZipDirectory(source.string(), (served / "faq.zip").string());
    auto server = TestSupport::ServerProcess::Files((dir_.Path() / "served").string());
    FAQProvider::ServerUrl(server->Url("/f/"));
    UseLanguage("en");
    FAQProvider::PrepareFAQ(FAQProvider::ProductFolder);
    // The second call comes before any frame has run. It still logs the active language, hence two
    // such lines below, but must not start another download, hence a single request in the
    // server's log.
    FAQProvider::PrepareFAQ(FAQProvider::ProductFolder);
    // Waiting for any result, not just for Extracted, lets a failed extraction show at once in the
    // next check instead of after ten seconds.
    EXPECT_TRUE(FramesUntil([&] { return logs.CountStartingWith("FAQProvider.ExtractFAQ  result = ") > 0; }));
    EXPECT_EQ(logs.CountStartingWith("FAQProvider.ExtractFAQ  result = Extracted"), 1u);
    EXPECT_TRUE(fs::exists(Data() / "Localization" / "en_faq.strings"));
    EXPECT_TRUE(fs::exists(Data() / "Localization" / "pt_BR_faq.strings"));
    EXPECT_FALSE(fs::exists(Data() / "Localization" / "en_main.strings"));
    EXPECT_TRUE(FAQProvider::RequiredFAQFilesExist("en"));
    EXPECT_EQ(logs.CountStartingWith("FAQProvider.PrepareFAQ Active Language: en"), 2u);
    EXPECT_EQ(Morvane::Json::parse(TestSupport::HttpFetch(server->Url("/__log"))).size(), 1u);
    auto rows = Rows(FAQProvider::CreateFAQ(controller.get(), builder(), list));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "downloaded question 1");

    Write(Data() / "broken.zip", "no archive at all");
    FAQProvider::ExtractFAQ((Data() / "broken.zip").string());
    // The archive is deleted some time after the call, so frames are pumped until the file is
    // gone.
    EXPECT_TRUE(FramesUntil([&] { return !fs::exists(Data() / "broken.zip"); }));
    EXPECT_FALSE(fs::exists(Data() / "broken.zip"));
    EXPECT_EQ(logs.CountStartingWith("FAQProvider.ExtractFAQ  result = ErrorBadArchive"), 1u);

    // The whole name must fit: a lower-case language code, perhaps with a region, then
    // _faq.strings. A bare faq.strings has no language, a trailing .bak breaks the ending, and a
    // name with ../ would lead out of the folder it is joined to.
    struct Case {
        const char* name;
        bool table;
    } cases[] = {{"en_faq.strings", true},      {"zh_faq.strings", true}, {"pt_BR_faq.strings", true},
                 {"en_main.strings", false},    {"faq.strings", false},   {"../en_faq.strings", false},
                 {"en_faq.strings.bak", false}, {"EN_faq.strings", false}};
    for (const Case& c : cases) EXPECT_EQ(FAQProvider::IsFAQTableName(c.name), c.table) << c.name;
}

TEST_F(FAQProviderTest, HowToAndGlossaryListsCountTheirNumberedTags) {
    // HOWTO_SKYLINE_1 shares its first letters with HOWTO_SKY but belongs to another list. It must
    // not raise the count, so the list ends with two rows.
    Write(dir_.Path() / "resources" / "Localization" / "en_howto.strings",
          "\"HOWTO_SKY_1_TITLE\" = \"Find a star\";\n\"HOWTO_SKY_1_TEXT\" = \"Point the phone.\";\n"
          "\"HOWTO_SKY_2_TITLE\" = \"Find a planet\";\n\"HOWTO_SKY_2_TEXT\" = \"Search for it.\";\n"
          "\"HOWTO_SKYLINE_1_TITLE\" = \"Other list\";\n\"HOWTO_TIME_1_TITLE\" = \"Other list\";");
    std::string glossary;
    for (int i = 1; i <= 12; ++i) {
        // Glossary tags carry two digits, 7 becoming "07", while the row names below are unpadded:
        // Glossary1 to Glossary12.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        glossary += std::string("\"GLOSSARY_") + n + "_TERM\" = \"term " + n + "\";\n\"GLOSSARY_" + n +
                    "_DESC\" = \"meaning " + n + "\";\n";
    }
    Write(dir_.Path() / "resources" / "Localization" / "en_glossary.strings", glossary);
    UseLanguage("en");
    for (const char* name : {"HOWTO_SKY", "HOWTO", "menuGlossary"}) EXPECT_TRUE(CustomProvider::Supports(name)) << name;
    // Names are compared with their case, and menuGlossary has to match in full, so howto_sky and
    // menuGlossary2 are refused.
    for (const char* name : {"HELP_FAQ", "howto_sky", "menuGlossary2", ""})
        EXPECT_FALSE(CustomProvider::Supports(name)) << name;

    auto howto = Rows(CustomProvider::CreateList("HOWTO_SKY", controller.get(), builder(), list));
    ASSERT_EQ(howto.size(), 2u);
    EXPECT_EQ(howto[0].name, "HowTo1");
    EXPECT_EQ(howto[1].name, "HowTo2");
    // Heading and text share the title, divided by a line break. The checks look for the parts, so
    // other characters around them do not matter.
    EXPECT_NE(howto[1].title.find("Find a planet"), std::string::npos);
    EXPECT_NE(howto[1].title.find("\nSearch for it."), std::string::npos);

    auto terms = Rows(CustomProvider::CreateList("menuGlossary", controller.get(), builder(), list));
    ASSERT_EQ(terms.size(), 12u);
    EXPECT_EQ(terms[0].name, "Glossary1");
    EXPECT_EQ(terms[11].name, "Glossary12");
    // Index 6 is the seventh term, whose tag and text carry the padded 07.
    EXPECT_NE(terms[6].title.find("term 07"), std::string::npos);
    EXPECT_NE(terms[11].title.find("\nmeaning 12"), std::string::npos);

    // A name without support yields an empty list, not an error.
    EXPECT_TRUE(CustomProvider::CreateList("HELP_FAQ", controller.get(), builder(), list).empty());
}

// The menu's own pages read the shipped tables: every numbered entry has its title and text.
TEST_F(FAQProviderTest, TheShippedHowToAndGlossaryPagesHaveTextsForEveryEntry) {
    Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
    UseLanguage("en");
    struct Case {
        const char* list;
        const char* keyPrefix;
        // A lower bound, so entries can be added to the shipped tables without touching this test.
        size_t atLeast;
    } cases[] = {{"HOWTO_MENU", "HOWTO_MENU_", 5}, {"menuGlossary", "GLOSSARY_", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto rows = Rows(CustomProvider::CreateList(c.list, controller.get(), builder(), list));
        EXPECT_GE(rows.size(), c.atLeast);
        for (auto& row : rows) {
            // The key prefix inside a title means the lookup handed back the tag for want of a
            // text.
            EXPECT_EQ(row.title.find(c.keyPrefix), std::string::npos) << row.name << ": " << row.title;
            const auto lineBreak = row.title.find('\n');
            // This has to stop the test: npos is the largest size_t, so it would pass the next
            // check, and npos + 10 would wrap round to 9 and let almost any title pass the last
            // one.
            ASSERT_NE(lineBreak, std::string::npos) << row.name;
            EXPECT_GT(lineBreak, 0u) << row.name;
            // With a heading of 11 characters the break is at 11 and the title needs at least 22,
            // which leaves ten or more after the break.
            EXPECT_GT(row.title.size(), lineBreak + 10) << row.name << " has no text";
        }
    }
}

} // namespace
