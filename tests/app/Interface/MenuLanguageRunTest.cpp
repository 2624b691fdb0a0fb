// The shipped app off screen with the settings menu open: its language row opens the page of the
// app's languages, a choice there starts the app again in that language, and then what the menu
// and the main screen show comes from that language's tables, with no English text left over
// where the language has its own.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "common/Initializer/AppRestartManager.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Localization/Localization.h"
#include "common/Localization/PlayerPrefsLocalizationStore.h"
#include "common/Localization/StringList.h"
#include "common/Localization/TextCase.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::FrameScript;
using Morvane::Localization;
using Morvane::Initializer::AppRestartManager;
using Morvane::Interface::ListItem;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Menu::MenuPanel;

constexpr int kWidth = 1280, kHeight = 720;

fs::path Tables() { return fs::path(NOCTILO_SOURCE_DIR) / "resources/Resources/Localization"; }
// The object names, made from the catalogue inputs at build time.
fs::path NameTables() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "Localization"; }

Morvane::StringList ReadTable(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return Morvane::StringList::Read(s.str());
}

// What a run shows once the menu has been open a while.
struct Shown {
    std::string rootTitle, pageTitle;
    std::vector<std::string> rows;   // titles of the open page's rows
    std::vector<std::string> labels; // texts of every label drawn, menu and main screen
};

Shown Collect(MenuPanel* panel, const std::string& page) {
    Shown shown;
    if (!panel) return shown;
    if (auto* root = panel->Tab("MENU")) shown.rootTitle = root->Title();
    if (auto* tab = panel->Tab(page)) {
        shown.pageTitle = tab->Title();
        // Every row of the page's first section, laid out on screen or below the fold.
        if (auto* list = dynamic_cast<Morvane::Interface::Menu::NewMenuList*>(tab->Content()))
            for (int i = 0; i < list->ItemCount(0); ++i)
                if (auto* item = list->GetMenuItem(0, i); item && item->Control())
                    shown.rows.push_back(item->Control()->Title());
    }
    for (auto* label : Engine::SceneObject::FindObjectsOfType<Morvane::Interface::SpriteText>())
        if (!label->Text().empty()) shown.labels.push_back(label->Text());
    return shown;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    const std::string upper = Morvane::TextCase::Upper(text);
    for (const std::string& t : texts)
        if (t == text || t == upper) return true;
    return false;
}

class MenuLanguageRun : public AppTestSupport::InProcessAppTest {
protected:
    MenuLanguageRun() : InProcessAppTest("noctilo-menu-language-" + TestName()) {
        StartLocalization();
        AppRestartManager::ResetRestartForTests();
    }
    ~MenuLanguageRun() override {
        AppRestartManager::ResetRestartForTests();
        Localization::ResetForTests();
    }

    // A parameterised test's name holds a slash.
    static std::string TestName() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    // As a fresh process finds it: the choice only in the stored settings, an English desktop.
    static void StartLocalization() {
        Localization::ResetForTests();
        Localization::SetStore(std::make_shared<Morvane::PlayerPrefsLocalizationStore>());
        Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    }

    // What a new start of the program in the same home begins with: the run's services,
    // singletons and settings gone, the stored settings read again from the home.
    void StartAgain() {
        ForgetRun();
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::FirstLaunch::SkipIntro();
        Morvane::Noctilo::SkyStartOptions::Current().offScreen = true;
        Morvane::Noctilo::NoctiloTypes::Register();
        StartLocalization();
    }

    // A run with the menu open; `step` is called on every frame once the menu has been open
    // 40 frames, with the panel. The run ends after `frames` frames or when the app quits.
    void RunWithMenu(int frames, const std::string& picture, const std::function<void(MenuPanel*, int)>& step) {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("MenuScript");
        Engine::Object::DontDestroyOnLoad(node);
        int openedAt = 0;
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            if (!openedAt && InterfaceScript::Panels().OpenMenu && frame > 60) {
                InterfaceScript::Panels().OpenMenu();
                openedAt = frame;
            }
            if (openedAt && frame > openedAt + 40)
                step(Engine::SceneObject::FindObjectOfType<MenuPanel>(), frame - openedAt - 40);
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, InProcessAppTest::Options(kWidth, kHeight, frames, picture)));
        player.Quit();
        // For review, as the render tests leave their pictures in the working folder.
        std::error_code ignored;
        fs::copy_file(home_ / picture, fs::current_path() / ("menu-language-" + picture),
                      fs::copy_options::overwrite_existing, ignored);
    }

    // The menu's title and rows and the main screen come from the language's own tables; no
    // label shows the English text of a key that the language translates otherwise.
    static void ExpectInLanguage(const Shown& shown, const std::string& language) {
        const std::string prefix = Localization::LanguagePath(language) + "_";
        const Morvane::StringList main = ReadTable(Tables() / (prefix + "main.strings"));
        const Morvane::StringList english = ReadTable(Tables() / "en_main.strings");
        for (const char* key : {"MENU", "MENU_NIGHT_MODE", "MENU_SECTION_SKY", "MENU_PLANETS"}) {
            ASSERT_TRUE(main.Contains(key)) << key;
            EXPECT_NE(main[key], english[key]) << key << ": the sample cannot tell the languages apart";
        }
        EXPECT_EQ(shown.rootTitle, main["MENU"]);
        for (const char* key : {"MENU_NIGHT_MODE", "MENU_SECTION_SKY", "MENU_PLANETS"})
            EXPECT_TRUE(Has(shown.labels, main[key])) << key << " is not shown as " << main[key];
        std::vector<std::string> leftovers;
        int shownNames = 0;
        for (const fs::path& folder : {Tables(), NameTables()})
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (!name.starts_with("en_")) continue;
                const fs::path own = folder / (prefix + name.substr(3));
                if (!fs::exists(own)) continue;
                const Morvane::StringList theirs = ReadTable(own);
                for (const auto& [key, text] : ReadTable(entry.path())) {
                    const std::string* translated = theirs.Find(key);
                    if (text.empty() || !translated || *translated == text) continue;
                    if (Has(shown.labels, text)) leftovers.push_back(name + " " + key + ": " + text);
                    if (folder == NameTables() && Has(shown.labels, *translated)) ++shownNames;
                }
            }
        // The sky's captions behind the menu name their objects in the language.
        if (fs::exists(NameTables() / (prefix + "name.strings"))) {
            EXPECT_GT(shownNames, 0) << "no caption shows a name from " << prefix << "name.strings";
        }
        EXPECT_TRUE(leftovers.empty()) << leftovers.size() << " English text(s) shown:\n  " << [&] {
            std::string all;
            for (const std::string& l : leftovers) all += l + "\n  ";
            return all;
        }();
    }
};

// The language row names the active language; its page lists every language in its own name
// with the active one checked, and a tap on another stores it and starts the app again, which
// then shows the menu in that language.
TEST_F(MenuLanguageRun, ChoosingALanguageStartsTheAppAgainInIt) {
    std::vector<std::string> restartedWith;
    AppRestartManager::SetCommandLine({"noctilo", "--size", "1280x720"});
    AppRestartManager::SetExecutor([&](const std::vector<std::string>& argv) { restartedWith = argv; });
    Shown languages;
    bool checkedEnglish = false;
    int checkedRows = 0;
    int tappedRow = 0, tappedLanguage = 0;
    RunWithMenu(400, "menu-languages.png", [&](MenuPanel* panel, int frame) {
        if (!panel) return;
        if (!tappedRow) {
            if (!panel->Tab("MENU")) return;
            for (ListItem* cell : panel->Tab("MENU")->sceneObject()->GetComponentsInChildren<ListItem>())
                if (cell->Title() == "English") {
                    cell->OnButtonClick.Raise(cell);
                    tappedRow = frame;
                }
            return;
        }
        if (!tappedLanguage && frame > tappedRow + 40 && panel->CurrentTab() == panel->Tab(MenuPanel::kLanguagesPage)) {
            languages = Collect(panel, MenuPanel::kLanguagesPage);
            for (ListItem* cell : panel->CurrentTab()->sceneObject()->GetComponentsInChildren<ListItem>()) {
                // The check mark sits at the row's right end, shown on the active language only.
                const bool checked = cell->Right() != nullptr && cell->Right()->sceneObject()->activeSelf();
                checkedRows += checked;
                if (cell->Title() == "English") checkedEnglish = checked;
                if (cell->Title() == "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9") { // Русский
                    cell->OnButtonClick.Raise(cell);
                    tappedLanguage = frame;
                }
            }
        }
    });
    ASSERT_TRUE(tappedRow) << "no language row titled English";
    EXPECT_EQ(languages.pageTitle, "English");
    const std::vector<std::string> names = {"English",
                                            "Deutsch",
                                            "Espa\xC3\xB1ol",
                                            "Fran\xC3\xA7"
                                            "ais",
                                            "Italiano",
                                            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                            "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
                                            "Nederlands",
                                            "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
                                            "\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x88\xE7\xAE\x80\xE4\xBD\x93\xEF\xBC\x89",
                                            "\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x88\xE7\xB9\x81\xE9\xAB\x94\xEF\xBC\x89",
                                            "Portugu\xC3\xAAs"};
    EXPECT_EQ(languages.rows, names);
    EXPECT_TRUE(checkedEnglish) << "the active language has no check mark";
    EXPECT_EQ(checkedRows, 1);
    ASSERT_TRUE(tappedLanguage) << "the Russian row was not on the language page";
    ASSERT_TRUE(AppRestartManager::RestartPending()) << "the choice did not start the app again";
    AppRestartManager::RunPendingRestart();
    EXPECT_EQ(restartedWith, (std::vector<std::string>{"noctilo", "--size", "1280x720"}));

    StartAgain();
    EXPECT_EQ(Localization::activeLanguage(), "ru") << "the choice was not kept in the stored settings";
    Shown shown;
    RunWithMenu(160, "menu-ru.png", [&](MenuPanel* panel, int) { shown = Collect(panel, "MENU"); });
    EXPECT_TRUE(Has(shown.rows, "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"))
        << "the language row does not name Russian";
    ExpectInLanguage(shown, "ru");
}

// The language chosen in the stored settings before the start, as the menu leaves it.
class MenuInLanguageRun : public MenuLanguageRun, public testing::WithParamInterface<std::string> {};

TEST_P(MenuInLanguageRun, TheMenuAndMainScreenShowTheLanguagesTexts) {
    const std::string language = GetParam();
    const fs::path table = Tables() / (Localization::LanguagePath(language) + "_main.strings");
    // TranslatedTables fails for a language whose tables are missing; here they are needed to run.
    if (!fs::exists(table)) GTEST_SKIP() << "no " << table.filename() << " yet";
    Localization::activeLanguage(language);
    Shown shown;
    RunWithMenu(160, "menu-" + language + ".png", [&](MenuPanel* panel, int) { shown = Collect(panel, "MENU"); });
    ExpectInLanguage(shown, language);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuInLanguageRun, testing::Values("ru", "de", "ja", "zh_TW"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
