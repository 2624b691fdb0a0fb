// The shipped app off screen, as a `--headless --skip-intro` run draws it, with the
// settings menu opened through the main screen's menu hook: the rows the menu panel
// builds from the shipped templates and "menu.json", and what its night switch does.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Interface/FirstLaunch.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/FontScripts/RightToLeftText.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Localization/StringList.h"
#include "common/Utils/Singleton.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Text/Font.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Clock.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::ListItem;
using Morvane::Noctilo::InterfaceScript;

constexpr int kWidth = 1280, kHeight = 720;

using AppTestSupport::FrameScript;

// A row's box in pixels from the picture's bottom-left (a control's position is its centre,
// from the screen's centre).
struct Row {
    std::string title;
    float left = 0, bottom = 0, width = 0, height = 0;
};

// The menu panel's rows on screen with a title, top to bottom as the list lays them out.
std::vector<Row> MenuRows() {
    std::vector<Row> rows;
    auto* panel = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Menu::MenuPanel>();
    if (!panel) return rows;
    for (ListItem* cell : panel->sceneObject()->GetComponentsInChildren<ListItem>())
        if (!cell->Title().empty())
            rows.push_back({cell->Title(), kWidth / 2.0f + cell->position.x - cell->size.x / 2,
                            kHeight / 2.0f + cell->position.y - cell->size.y / 2, cell->size.x, cell->size.y});
    return rows;
}

const Row* Find(const std::vector<Row>& rows, const std::string& title) {
    for (const Row& r : rows)
        if (r.title == title) return &r;
    return nullptr;
}

// The colour at a point given in pixels from the bottom-left, as the picture stores it top-down.
std::array<int, 3> At(const AppTestSupport::Picture& p, float x, float y) {
    const int px = static_cast<int>(x), py = p.height - 1 - static_cast<int>(y);
    const uint8_t* c = &p.argb[(static_cast<size_t>(py) * p.width + px) * 4];
    return {c[1], c[2], c[3]};
}

// Strongly red pixels left of x.
int RedPixels(const AppTestSupport::Picture& p, float right) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < static_cast<int>(right); ++x) {
            const uint8_t* c = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            if (c[1] > 120 && c[2] < 60 && c[3] < 60) ++n;
        }
    return n;
}

// Clearly blue pixels anywhere: the day interface and captions have many, night mode none.
int BluePixels(const AppTestSupport::Picture& p) {
    int n = 0;
    for (size_t i = 0; i + 3 < p.argb.size(); i += 4) n += p.argb[i + 3] > 80 && p.argb[i + 3] > p.argb[i + 1] + 40;
    return n;
}

class MainScreenMenuRun : public AppTestSupport::InProcessAppTest {
protected:
    // A home per test, so that tests run side by side keep apart.
    MainScreenMenuRun()
        : InProcessAppTest("noctilo-main-screen-menu-" +
                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    // A run of the window's size for some frames, its last frame written to a picture in the home.
    Engine::HeadlessHost::Options Options(int frames, const std::string& picture) const {
        return InProcessAppTest::Options(kWidth, kHeight, frames, picture);
    }
};

// The menu hook the main screen installs opens the panel at the right edge over the sky with
// the root page's rows in the order of "menu.json"; its night switch puts the interface in the
// night style.
// The scene is torn down with the panel open, which ends the menu model before its pages.
TEST_F(MainScreenMenuRun, TheMenuHookOpensTheRootRowsOverTheSkyAndTheNightSwitchTurnsThemRed) {
    std::vector<Row> rows;
    bool hooked = false;
    std::string modeAfterSwitch;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("MenuScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        int openedAt = 0;
        script->step = [&](int frame) {
            auto* screen = InterfaceScript::Instance();
            if (!openedAt && screen && InterfaceScript::Panels().OpenMenu && frame > 60) {
                hooked = screen->menuButton && screen->menuButton->sceneObject()->activeSelf();
                InterfaceScript::Panels().OpenMenu();
                openedAt = frame;
            }
            if (openedAt && frame > openedAt + 40) rows = MenuRows();
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(240, "menu-day.png")));
        // The switch as a tap would turn it.
        for (auto* toggle : Engine::SceneObject::FindObjectsOfType<Morvane::Interface::Switcher>()) {
            auto* cell = toggle->sceneObject()->transform()->parent();
            while (cell && !cell->sceneObject()->GetComponent<ListItem>()) cell = cell->parent();
            if (cell && cell->sceneObject()->GetComponent<ListItem>()->Title() == "Night mode")
                toggle->UserSetOn(true, false);
        }
        modeAfterSwitch = Morvane::Interface::Styles::Instance().CurrentModeTag();
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(20, "menu-night.png")));
        player.Quit();
    }
    EXPECT_TRUE(hooked) << "the menu button was hidden although the menu hook was set";
    ASSERT_FALSE(rows.empty()) << "the menu panel showed no rows";
    const char* order[] = {"Night mode",  "Ecliptic", "Atmosphere", "Water",
                           "Horizon",     "Sounds",   "Music",      "Questions and answers",
                           "Terms of use"};
    float above = kHeight + 1.0f;
    for (const char* title : order) {
        SCOPED_TRACE(title);
        const Row* row = Find(rows, title);
        if (!row) {
            // Rows below the fold are laid out only once scrolled to; the first ones must be there.
            EXPECT_STRNE(title, "Night mode");
            continue;
        }
        EXPECT_LE(row->bottom + row->height, above + 0.5f) << "rows out of the order of menu.json";
        above = row->bottom;
        EXPECT_GT(row->left, kWidth / 2.0f) << "the panel is not at the right edge";
        EXPECT_NEAR(row->left + row->width, kWidth, 1.0f);
        EXPECT_GE(row->height, 40.0f);
    }
    const Row* night = Find(rows, "Night mode");
    ASSERT_NE(night, nullptr);
    EXPECT_LT(night->bottom + night->height, kHeight - 48.0f) << "the first rows sit under the title bar";
    EXPECT_EQ(modeAfterSwitch, "night");

    // Beside the row's texts its background, the style's deep blue.
    const auto day = AppTestSupport::ReadPicture(home_ / "menu-day.png");
    const auto dark = AppTestSupport::ReadPicture(home_ / "menu-night.png");
    ASSERT_EQ(day.width, kWidth);
    ASSERT_EQ(dark.width, kWidth);
    const auto background = At(day, night->left + night->width * 0.6f, night->bottom + 5);
    EXPECT_GT(background[2], background[0] + 10) << background[0] << "," << background[1] << "," << background[2];
    // And the sky left of the panel: its stars and lines red by night only.
    EXPECT_LT(RedPixels(day, night->left), 50);
    EXPECT_GT(RedPixels(dark, night->left), 500);
    // The rows, switches and the sky's captions turn with it.
    EXPECT_GT(BluePixels(day), 5000);
    EXPECT_LT(BluePixels(dark), 50);
}

// A tap on the location row slides in the place page: below the search field, the rows that
// follow the device and ask for a place of one's own, then the sky core's cities.
TEST_F(MainScreenMenuRun, TheLocationRowOpensThePlacePageWithTheCitiesBelowItsSearchField) {
    std::vector<std::string> titles;
    float fieldBottom = 0, firstRowTop = 0;
    bool onPlacePage = false;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("MenuScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        int openedAt = 0, tappedAt = 0;
        script->step = [&](int frame) {
            if (!openedAt && InterfaceScript::Panels().OpenMenu && frame > 60) {
                InterfaceScript::Panels().OpenMenu();
                openedAt = frame;
            }
            auto* panel = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Menu::MenuPanel>();
            if (openedAt && !tappedAt && frame > openedAt + 20 && panel) {
                auto* root = panel->Tab("MENU");
                auto* list = root ? dynamic_cast<Morvane::Interface::Menu::NewMenuList*>(root->Content()) : nullptr;
                auto* row = list ? list->GetMenuItem(0, 0) : nullptr;
                if (row && row->Control()) row->Control()->OnButtonClick.Raise(row->Control());
                tappedAt = frame;
            }
            if (tappedAt && frame > tappedAt + 40 && panel && panel->Locations()) {
                onPlacePage = panel->CurrentTab() == panel->Tab("Location");
                auto* places = panel->Locations();
                titles.clear();
                for (int i = 0; i < 4; ++i) {
                    auto found = places->visibleItems.find({0, i});
                    auto* cell =
                        found == places->visibleItems.end() ? nullptr : dynamic_cast<ListItem*>(found->second.get());
                    titles.push_back(cell ? cell->Title() : std::string());
                    if (i == 0 && cell) firstRowTop = kHeight / 2.0f + cell->position.y + cell->size.y / 2;
                }
                if (auto* field = panel->LocationField())
                    fieldBottom = kHeight / 2.0f + field->position.y - field->size.y / 2;
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(200, "menu-places.png")));
        player.Quit();
    }
    EXPECT_TRUE(onPlacePage) << "the location row did not open the place page";
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Current location");
    EXPECT_EQ(titles[1], "Custom location");
    EXPECT_FALSE(titles[2].empty()) << "no cities below the two fixed rows";
    EXPECT_GT(fieldBottom, 0);
    EXPECT_LE(firstRowTop, fieldBottom + 0.5f) << "the first row starts under the search field";
}

// Through test-only Arabic and Japanese tables the root rows read in those languages; an
// Arabic row's label joins its letters and reads from the right edge, and every character
// of both tables has a glyph in the font chain.
struct FixtureLanguage {
    const char* language;
    const char* nightMode;
    const char* currentLocation; // the place page's first row
    bool rightToLeft;
};

class MainScreenMenuInFixtureLanguage : public MainScreenMenuRun {
protected:
    void Check(const FixtureLanguage& c) {
        // The shipped tables with the fixture's beside them, in a resources folder of links.
        const fs::path shipped = fs::path(NOCTILO_SOURCE_DIR) / "resources" / "Resources";
        const fs::path resources = home_ / (std::string("resources-") + c.language);
        fs::create_directories(resources / "Localization");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Localization")
                fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
        // The fixture's tables stand in for the shipped ones of the same name.
        const fs::path fixtures = fs::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/localization";
        for (const auto& entry : fs::directory_iterator(shipped / "Localization"))
            if (!fs::exists(fixtures / entry.path().filename()))
                fs::create_symlink(entry.path(), resources / "Localization" / entry.path().filename());
        const std::string table = std::string(c.language) + "_main.strings";
        fs::create_symlink(fs::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/localization" / table,
                           resources / "Localization" / table);
        Morvane::AssetLocations::SetResourcesPath(resources.string());
        const std::string language = c.language;
        Morvane::Localization::SetSupportedLanguagesProvider([language] {
            return std::optional<std::vector<std::string>>({"en", language});
        });
        Morvane::Localization::activeLanguage(language);
        std::vector<Row> rows;
        bool rightToLeft = false;
        std::string shown, missingGlyphs, firstPlace;
        bool onPlacePage = false;
        {
            Engine::HeadlessPlayer player;
            ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
            auto* node = Engine::SceneObject::Create("MenuScript");
            Engine::Object::DontDestroyOnLoad(node);
            auto* script = node->AddComponent<FrameScript>();
            int openedAt = 0;
            script->step = [&](int frame) {
                if (!openedAt && InterfaceScript::Panels().OpenMenu && frame > 60) {
                    InterfaceScript::Panels().OpenMenu();
                    openedAt = frame;
                }
                if (openedAt && frame > openedAt + 40) rows = MenuRows();
            };
            ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(110, std::string("menu-") + c.language + ".png")));
            script->step = nullptr;
            for (ListItem* cell : Engine::SceneObject::FindObjectsOfType<ListItem>())
                if (cell->Title() == c.nightMode)
                    if (auto* label = cell->sceneObject()->GetComponentInChildren<Morvane::Interface::SpriteText>()) {
                        if (label->Text() != c.nightMode) continue;
                        rightToLeft = label->IsRightToLeft();
                        shown = label->DisplayString();
                        if (auto font = label->Font().font)
                            if (auto texts = Morvane::Localization::GetTranslations("main"))
                                for (const auto& entry : *texts)
                                    for (char16_t ch :
                                         Morvane::RightToLeftText::Join(Engine::Utf16::FromUtf8(entry.second)))
                                        if (!font->HasCharacter(ch))
                                            missingGlyphs += Engine::Utf16::ToUtf8(std::u16string(1, ch));
                    }
            // And by night, as the first test switches it.
            for (auto* toggle : Engine::SceneObject::FindObjectsOfType<Morvane::Interface::Switcher>()) {
                auto* cell = toggle->sceneObject()->transform()->parent();
                while (cell && !cell->sceneObject()->GetComponent<ListItem>()) cell = cell->parent();
                if (cell && cell->sceneObject()->GetComponent<ListItem>()->Title() == c.nightMode)
                    toggle->UserSetOn(true, false);
            }
            ASSERT_TRUE(
                Engine::HeadlessHost::Run(player, Options(10, std::string("menu-") + c.language + "-night.png")));
            // A sub-page: the location row slides in the place page.
            auto* panel = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Menu::MenuPanel>();
            ASSERT_NE(panel, nullptr);
            auto* root = panel->Tab("MENU");
            auto* list = root ? dynamic_cast<Morvane::Interface::Menu::NewMenuList*>(root->Content()) : nullptr;
            auto* locationRow = list ? list->GetMenuItem(0, 0) : nullptr;
            ASSERT_TRUE(locationRow && locationRow->Control());
            locationRow->Control()->OnButtonClick.Raise(locationRow->Control());
            ASSERT_TRUE(
                Engine::HeadlessHost::Run(player, Options(40, std::string("menu-") + c.language + "-places.png")));
            onPlacePage = panel->CurrentTab() == panel->Tab("Location");
            if (auto* places = panel->Locations()) {
                auto found = places->visibleItems.find({0, 0});
                auto* cell =
                    found == places->visibleItems.end() ? nullptr : dynamic_cast<ListItem*>(found->second.get());
                firstPlace = cell ? cell->Title() : std::string();
            }
            player.Quit();
        }
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
        ASSERT_NE(Find(rows, c.nightMode), nullptr) << "no row titled from the fixture table";
        EXPECT_EQ(rightToLeft, c.rightToLeft);
        EXPECT_EQ(shown != c.nightMode, c.rightToLeft) << shown;
        EXPECT_EQ(missingGlyphs, "");
        EXPECT_TRUE(onPlacePage) << "the location row did not open the place page";
        EXPECT_EQ(firstPlace, c.currentLocation);
        // In the picture: the row's text starts at the row's left inset, or ends at the switch
        // and starts right of the middle when it reads from the right.
        const Row* row = Find(rows, c.nightMode);
        const auto day = AppTestSupport::ReadPicture(home_ / (std::string("menu-") + c.language + ".png"));
        ASSERT_EQ(day.width, kWidth);
        float leftmost = kWidth;
        for (float y = row->bottom + 4; y < row->bottom + row->height - 4; ++y)
            for (float x = row->left; x < row->left + row->width - 90; ++x) {
                const auto px = At(day, x, y);
                if (px[0] > 180 && px[1] > 180 && px[2] > 180) leftmost = std::min(leftmost, x);
            }
        if (c.rightToLeft) EXPECT_GT(leftmost, row->left + row->width / 2);
        else EXPECT_LT(leftmost, row->left + 40);
        EXPECT_LT(BluePixels(AppTestSupport::ReadPicture(home_ / (std::string("menu-") + c.language + "-night.png"))),
                  50);
        // A key missing from the table would show as itself.
        std::ifstream in(fs::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/localization" / table);
        const auto keys = Morvane::StringList::Read(std::string(std::istreambuf_iterator<char>(in), {})).GetKeys();
        for (const Row& row : rows) EXPECT_EQ(std::find(keys.begin(), keys.end(), row.title), keys.end()) << row.title;
    }
};

TEST_F(MainScreenMenuInFixtureLanguage, ArabicRowsJoinTheirLettersAndReadFromTheRight) {
    Check({"ar", "الوضع الليلي", "الموقع الحالي", true});
}

TEST_F(MainScreenMenuInFixtureLanguage, JapaneseRowsHaveAGlyphForEveryCharacter) {
    Check({"ja", "ナイトモード", "現在地", false});
}

} // namespace
