// The shipped menu walked row by row in one in-process app run: each root row of
// "menu.json" is scrolled to and used as a finger would (a tap, a flip of its switch,
// a tab, a drag of its slider), and what it says it does is checked: the setting and
// what the sky makes of it, the page or panel with its title, or the row kept out of
// sight where it could only fail. After each row the walk goes back to the root.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Objects/Lines/EclipticLine.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Menu/MenuItems/SliderMenuItem.h"
#include "common/Interface/Menu/MenuItems/SwitcherMenuItem.h"
#include "common/Interface/Menu/MenuItems/TabControlMenuItem.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"

namespace {

namespace Menu = Morvane::Interface::Menu;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::States;
using Morvane::Noctilo::Menu::MenuPanel;

constexpr int kWidth = 640, kHeight = 360;
// The walk's frames are long, so that a page or panel sliding in or out for 0.25 s takes
// a few of them: each frame of the app costs the same whatever time it covers.
constexpr double kFrameSeconds = 1.0 / 12;
constexpr int kSlideFrames = 4;

// What a finger does to a row.
enum class Act { Tap, Flip, Tab, DragToStart, Look };
// Where the walk goes afterwards: nowhere, back one page of the menu, or back to the sky.
enum class Back { Stay, MenuPage, MainScreen };

struct Walk;
struct RowCase {
    const char* name; // the row's item name
    Act act;
    Back back;
    // What the row did not do ("" when it did what it says), asked after the act has settled.
    std::function<std::string(Walk&)> check;
    const char* tab = nullptr; // for Act::Tab
};

struct Walk {
    explicit Walk(Engine::HeadlessPlayer& p) : player(p) {}
    Engine::HeadlessPlayer& player;
    MenuPanel* panel = nullptr;
    Menu::NewMenuList* root = nullptr;
    Menu::IMenuItem* item = nullptr;
    std::string rowTitle;

    void Steps(int frames) { player.Steps(frames, kFrameSeconds); }
    // Frames until the navigation stack has no transit running (a panel may take a while to load).
    void Settle() {
        Steps(1);
        for (int i = 0; i < 60 && Manager() && Manager()->IsTransitInProgress(); ++i) Steps(1);
    }
    void Find() {
        panel = Engine::SceneObject::FindObjectOfType<MenuPanel>();
        auto* tab = panel ? panel->Tab("MENU") : nullptr;
        root = tab ? dynamic_cast<Menu::NewMenuList*>(tab->Content()) : nullptr;
    }
    // Section and index of the root row of that name.
    bool Locate(const std::string& name, int& section, int& index) const {
        for (int s = 0; root && s < root->SectionCount(); ++s)
            for (int i = 0; i < root->ItemCount(s); ++i)
                if (auto* it = root->GetMenuItem(s, i); it && it->Name() == name) {
                    section = s, index = i;
                    return true;
                }
        return false;
    }
    static Morvane::Noctilo::Navigation::NavigationManager* Manager() {
        return Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
    }
    Morvane::Noctilo::Navigation::INavigationPanel* Top() const {
        auto* manager = Manager();
        return manager ? manager->TopPanel() : nullptr;
    }
};

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A label under the control that reads `title` (title bars may set it in capitals).
bool ShowsTitle(Morvane::Interface::Control* control, const std::string& title) {
    if (!control) return false;
    for (auto* label : control->sceneObject()->GetComponentsInChildren<Morvane::Interface::SpriteText>())
        if (Upper(label->Text()) == Upper(title)) return true;
    return false;
}

// The menu's own page opened by the row, titled as the row.
std::function<std::string(Walk&)> OpensPage(const char* page) {
    return [page](Walk& w) -> std::string {
        auto* tab = w.panel->Tab(page);
        if (!tab || w.panel->CurrentTab() != tab) return std::string("the page ") + page + " is not shown";
        if (tab->Title() != w.rowTitle) return "the page is titled \"" + tab->Title() + "\"";
        return "";
    };
}

// A panel of type P on top of the navigation stack, with its title on it: the row's, the
// text of `titleKey`, or none for "" (panels that open on their content).
template <class P>
std::function<std::string(Walk&)> OpensPanel(const char* titleKey = nullptr) {
    return [titleKey](Walk& w) -> std::string {
        auto* top = w.Top();
        if (!dynamic_cast<P*>(top))
            return std::string("the panel on top is not the row's: ") + (top ? typeid(*top).name() : "none");
        const std::string title = titleKey ? Morvane::Localization::Localize(titleKey) : w.rowTitle;
        if (titleKey && !*titleKey) return ""; // a panel without a title bar
        if (!ShowsTitle(top->RootControl(), title)) return "the panel does not show the title \"" + title + "\"";
        return "";
    };
}

std::string Hidden(Walk& w) {
    if (w.item->IsVisible()) return "shown although it has nothing to reach";
    int s = 0, i = 0;
    w.Locate(w.item->Name(), s, i);
    if (w.root->GetItemSpace(s, i) != 0) return "hidden but still takes space";
    return "";
}

// A blockable sky layer switched off by the user, and on again for the rows after it.
std::function<std::string(Walk&)> TurnsOff(std::shared_ptr<Morvane::Noctilo::BlockableState>* state) {
    return [state](Walk&) -> std::string {
        if (!*state) return "the sky has no such layer";
        return (*state)->IsOn() ? "the layer stayed on" : "";
    };
}

std::function<std::string(Walk&)> TurnsOff(bool* flag) {
    return [flag](Walk&) -> std::string { return *flag ? "the setting stayed on" : ""; };
}

Morvane::Interface::Switcher* SwitchOf(Menu::IMenuItem* item) {
    auto* row = dynamic_cast<Menu::SwitcherMenuItem*>(item);
    return row ? row->CurrentSwitch() : nullptr;
}

Morvane::Interface::TabControl* TabsOf(Menu::IMenuItem* item) {
    auto* row = dynamic_cast<Menu::TabControlMenuItem*>(item);
    return row ? row->Tabs() : nullptr;
}

Morvane::Interface::Slider* SliderOf(Menu::IMenuItem* item) {
    auto* row = dynamic_cast<Menu::SliderMenuItem*>(item);
    return row ? row->SliderControl() : nullptr;
}

// The ecliptic ring drawn in the sky.
bool EclipticDrawn() {
    auto* screen = InterfaceScript::Instance();
    auto* sky = screen ? screen->sky.get() : nullptr;
    auto* line = sky ? sky->ecliptic.get() : nullptr;
    return line && line->isActiveAndEnabled() && line->meshRenderer && line->meshRenderer->isActiveAndEnabled();
}

// Pixels of the ecliptic ring's orange over the night sky, left of x.
int OrangePixels(const AppTestSupport::Picture& p, int right) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < right; ++x) {
            const uint8_t* c = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            n += c[1] > 40 && c[1] > c[2] + 12 && c[2] > c[3] + 12;
        }
    return n;
}

// Star-white pixels left of x.
int BrightPixels(const AppTestSupport::Picture& p, int right) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < right; ++x) {
            const uint8_t* c = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            n += c[1] > 150 && c[2] > 150 && c[3] > 150;
        }
    return n;
}

class MenuRowsWalk : public AppTestSupport::InProcessAppTest {
protected:
    MenuRowsWalk() : InProcessAppTest("noctilo-menu-rows-walk-" + std::to_string(getpid())) {}
};

// Every root row of the shipped menu, top to bottom, does what it says; the last one quits.
TEST_F(MenuRowsWalk, EveryRootRowDoesWhatItSays) {
    using namespace Morvane::Noctilo;
    const std::vector<RowCase> rows = {
        {"Location", Act::Tap, Back::MenuPage,
         [](Walk& w) -> std::string {
             if (w.panel->CurrentTab() != w.panel->Tab("Location")) return "the place page is not shown";
             return w.panel->Locations() ? "" : "the place page has no list";
         }},
        {"Language", Act::Tap, Back::MenuPage,
         [](Walk& w) -> std::string {
             if (w.panel->CurrentTab() != w.panel->Tab(MenuPanel::kLanguagesPage))
                 return "the language page is not shown";
             return w.panel->CurrentTab()->Title() == w.rowTitle ? "" : "the language page is not titled as its row";
         }},
        {"NightMode", Act::Flip, Back::Stay,
         [](Walk& w) -> std::string {
             if (!States::IsNightMode()) return "night mode stayed off";
             if (Morvane::Interface::Styles::Instance().CurrentModeTag() != "night") return "the style is not night";
             // Night blocks the three lit layers: their rows cannot be switched meanwhile.
             for (const char* layer : {"Atmosphere", "Water", "Horizon"}) {
                 int s = 0, i = 0;
                 if (w.Locate(layer, s, i) && w.root->GetMenuItem(s, i)->IsEnabled())
                     return std::string(layer) + " stays enabled by night";
             }
             return "";
         }},
        {"MENU_PLANETS", Act::Tap, Back::MainScreen, OpensPanel<PlanetsPanel::PlanetsPanel>()},
        {"Constellation", Act::Tab, Back::Stay,
         [](Walk&) -> std::string {
             return States::isConstellationLinesVisible && !States::isConstellationImageVisible
                        ? ""
                        : "the constellations do not show lines only";
         },
         "Lines"},
        {"Magnitude", Act::DragToStart, Back::Stay,
         [](Walk&) -> std::string { return States::magnitude < 0.05f ? "" : "the magnitude did not follow"; }},
        {"Ecliptic", Act::Flip, Back::Stay,
         [](Walk&) -> std::string {
             if (States::ShowEcliptic) return "the setting stayed on";
             return EclipticDrawn() ? "the sky still draws the ecliptic" : "";
         }},
        {"Atmosphere", Act::Flip, Back::Stay, TurnsOff(&States::Atmosphere)},
        {"Water", Act::Flip, Back::Stay, TurnsOff(&States::Water)},
        {"Horizon", Act::Flip, Back::Stay, TurnsOff(&States::Horizon)},
        {"Meteors", Act::Flip, Back::Stay, TurnsOff(&States::Meteors)},
        {"ConstellationBlink", Act::Flip, Back::Stay, TurnsOff(&States::ConstellationBlink)},
        {"Captions", Act::Flip, Back::Stay, TurnsOff(&States::isCaptions)},
        {"menuVuvOved", Act::Tap, Back::MainScreen, OpensPanel<VuvOved::VuvOvedPanel>("")},
        {"menuCalendar", Act::Tap, Back::MainScreen, OpensPanel<Calendar::CalendarPanel>("CALENDAR_PANEL_TITLE")},
        // The feeds have no server in this run (ServerScreensRunTest opens them with one).
        {"menuNewsFeed", Act::Look, Back::Stay, Hidden},
        {"menuQuizFeed", Act::Look, Back::Stay, Hidden},
        {"menuInfographicsFeed", Act::Look, Back::Stay, Hidden},
        {"menuDovUzevava", Act::Tap, Back::MainScreen, OpensPanel<DovUzevavaPanel>("")},
        {"NXKVideos", Act::Look, Back::Stay, Hidden},
        {"Imperial", Act::Tab, Back::Stay,
         [](Walk&) -> std::string { return States::isImperial ? "" : "the units stayed metric"; }, "Imperial"},
        {"Fahrenheit", Act::Tab, Back::Stay,
         [](Walk&) -> std::string { return States::isFahrenheit ? "" : "the units stayed centigrade"; }, "Fahrenheit"},
        {"Sound", Act::Flip, Back::Stay, TurnsOff(&States::isSounds)},
        // The shipped sounds hold no music track: the switch could switch nothing.
        {"Music", Act::Look, Back::Stay, Hidden},
        // Without the notification permission the calendar rows wait for it.
        {"CalendarEvents", Act::Look, Back::Stay,
         [](Walk& w) -> std::string { return w.item->IsEnabled() ? "enabled without notifications" : ""; }},
        {"SilentEventMode", Act::Look, Back::Stay,
         [](Walk& w) -> std::string { return w.item->IsEnabled() ? "enabled without notifications" : ""; }},
        {"DoNotDisturbRange", Act::Look, Back::Stay, Hidden},
        {"Reminder", Act::Look, Back::Stay, Hidden},
        {"HELP_FAQ", Act::Tap, Back::MenuPage, OpensPage("HELP_FAQ")},
        {"HOWTO_MENU", Act::Tap, Back::MenuPage, OpensPage("HOWTO_MENU")},
        {"menuGlossary", Act::Tap, Back::MenuPage, OpensPage("menuGlossary")},
        {"menuTutorial", Act::Tap, Back::MainScreen, OpensPanel<TutorialView>("")},
        {"HELP_SUBSCRIBE", Act::Look, Back::Stay, Hidden},
        {"MENU_TERMS", Act::Tap, Back::MenuPage, OpensPage("利用規約")},
        {"MENU_CREDITS", Act::Tap, Back::MenuPage, OpensPage("HELP_CREDITS")},
        {"MENU_ACCOUNT", Act::Look, Back::Stay, Hidden},
        {"Copyright", Act::Look, Back::Stay,
         [](Walk& w) -> std::string {
             // The fixture's clock stands in 2026.
             std::string line = Morvane::Localization::Localize("MENU_COPYRIGHT");
             const std::string year = "%{RT_YEAR}";
             if (auto at = line.find(year); at != std::string::npos) line.replace(at, year.size(), "2026");
             return ShowsTitle(w.item->Control(), line) ? "" : "the copyright line is not shown";
         }},
        {"MENU_EXIT", Act::Tap, Back::Stay,
         [](Walk&) -> std::string { return Engine::Application::isQuitRequested() ? "" : "the app did not quit"; }},
    };

    std::set<std::string> shippedRows;
    int panelLeft = kWidth;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        const auto frames = [this](int n, const std::string& picture) {
            auto o = InProcessAppTest::Options(kWidth, kHeight, n, picture);
            if (picture.empty()) o.screenshot.clear();
            return o;
        };
        // The first frames as the window draws them, then the sky settles in long frames.
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, frames(2, "")));
        Walk walk(player);
        walk.Steps(8);
        ASSERT_TRUE(InterfaceScript::Panels().OpenMenu);
        InterfaceScript::Panels().OpenMenu();
        walk.Steps(kSlideFrames);
        walk.Settle();
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, frames(1, "menu.png")));
        walk.Find();
        ASSERT_NE(walk.root, nullptr) << "the menu opened no root page";
        if (auto* first = walk.root->GetMenuItem(0, 1); first && first->Control())
            panelLeft = static_cast<int>(kWidth / 2.0f + first->Control()->position.x - first->Control()->size.x / 2);
        for (int s = 0; s < walk.root->SectionCount(); ++s)
            for (int i = 0; i < walk.root->ItemCount(s); ++i)
                if (auto* it = walk.root->GetMenuItem(s, i); it && it->Name() != "Empty")
                    shippedRows.insert(it->Name());

        for (const RowCase& row : rows) {
            SCOPED_TRACE(row.name);
            walk.Find();
            ASSERT_NE(walk.root, nullptr);
            int section = 0, index = 0;
            if (!walk.Locate(row.name, section, index)) {
                ADD_FAILURE() << "no such root row";
                continue;
            }
            walk.item = walk.root->GetMenuItem(section, index);
            if (walk.item->IsVisible()) {
                walk.root->ScrollToItem(section, index, false);
                walk.Steps(1);
            }
            auto* cell = walk.item->Control();
            walk.rowTitle = cell ? cell->Title() : std::string();
            if (row.act != Act::Look && (!cell || !cell->sceneObject()->activeInHierarchy())) {
                ADD_FAILURE() << "the row is not on screen to be used";
                continue;
            }
            const bool ecliptic = std::string(row.name) == "Ecliptic";
            if (ecliptic) {
                ASSERT_TRUE(Engine::HeadlessHost::Run(player, frames(1, "ecliptic-on.png")));
            }
            switch (row.act) {
            case Act::Tap: cell->OnButtonClick.Raise(cell); break;
            case Act::Flip:
                if (auto* toggle = SwitchOf(walk.item)) {
                    toggle->UserSetOn(!toggle->GetOn(), true);
                } else {
                    ADD_FAILURE() << "the row has no switch";
                }
                break;
            case Act::Tab:
                if (auto* tabs = TabsOf(walk.item)) {
                    auto found = tabs->elements.find(row.tab);
                    if (found != tabs->elements.end()) {
                        tabs->OnButtonClick(found->second);
                    } else {
                        ADD_FAILURE() << "no tab " << row.tab;
                    }
                } else {
                    ADD_FAILURE() << "the row has no tabs";
                }
                break;
            case Act::DragToStart:
                if (auto* slider = SliderOf(walk.item)) {
                    // From the middle of the track to its left end, in pixels from the bottom-left.
                    const Engine::Vector2 centre(kWidth / 2.0f + slider->position.x,
                                                 kHeight / 2.0f + slider->position.y);
                    slider->OnBegin(centre);
                    slider->OnMove(Engine::Vector2(centre.x - slider->size.x, centre.y), Engine::Vector2());
                    slider->OnEnd();
                }
                break;
            case Act::Look: break;
            }
            if (std::string(row.name) == "MENU_EXIT") {
                // The run ends at the quit rather than after its frames.
                ASSERT_TRUE(Engine::HeadlessHost::Run(player, frames(kSlideFrames, "")));
            } else if (ecliptic) {
                ASSERT_TRUE(Engine::HeadlessHost::Run(player, frames(2, "ecliptic-off.png")));
            } else {
                walk.Steps(row.back == Back::Stay ? 0 : kSlideFrames);
                walk.Settle();
            }
            walk.Find();
            EXPECT_EQ(row.check(walk), "");
            switch (row.back) {
            case Back::Stay: break;
            case Back::MenuPage:
                walk.panel->OnBackButton();
                walk.Steps(kSlideFrames);
                walk.Settle();
                break;
            case Back::MainScreen:
                if (auto* manager = Walk::Manager()) manager->BackToMainScreen();
                walk.Settle();
                EXPECT_TRUE(Walk::Manager() && Walk::Manager()->IsMainScreenOpened()) << "no way back to the sky";
                InterfaceScript::Panels().OpenMenu();
                walk.Settle();
                break;
            }
            // Night mode off again, so the rows after it can be used and the sky reads by day.
            if (std::string(row.name) == "NightMode") {
                walk.Find();
                int s = 0, i = 0;
                if (walk.Locate("NightMode", s, i))
                    if (auto* toggle = SwitchOf(walk.root->GetMenuItem(s, i))) toggle->UserSetOn(false, false);
                walk.Steps(1);
                EXPECT_FALSE(States::IsNightMode());
            }
        }
        player.Quit();
    }
    // Every shown root row has its case: a row added to "menu.json" must say what it does here.
    for (const std::string& name : shippedRows) {
        bool listed = false;
        for (const RowCase& row : rows) listed = listed || name == row.name;
        EXPECT_TRUE(listed) << "no case for the root row " << name;
    }
    // The ring is in view at the start and gone from the picture with its switch.
    const auto on = AppTestSupport::ReadPicture(home_ / "ecliptic-on.png");
    const auto off = AppTestSupport::ReadPicture(home_ / "ecliptic-off.png");
    ASSERT_EQ(on.width, kWidth);
    ASSERT_EQ(off.width, kWidth);
    const int eclipticOn = OrangePixels(on, panelLeft), eclipticOff = OrangePixels(off, panelLeft);
    EXPECT_GT(eclipticOn, eclipticOff + 100) << eclipticOn << " " << eclipticOff;
    // The magnitude slider, dragged to its start between the two, left the faint stars out.
    const auto before = AppTestSupport::ReadPicture(home_ / "menu.png");
    ASSERT_EQ(before.width, kWidth);
    const int starsBefore = BrightPixels(before, panelLeft), starsAfter = BrightPixels(on, panelLeft);
    EXPECT_LT(starsAfter * 2, starsBefore) << starsBefore << " " << starsAfter;
}

} // namespace
