// The shipped menu walked row by row in one in-process app run: each root row of
// "menu.json" is scrolled to and used as a finger would (a tap, a flip of its switch,
// a tab, a drag of its slider), and what it says it does is checked: the setting and
// what the sky makes of it, the page or panel with its title, or the row kept out of
// sight where it could only fail. After each row the walk goes back to the root.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/platform/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "app/Calendar/CalendarManager.h"
#include "app/Calendar/CalendarSettings.h"
#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Location/AlertLocationPick.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/SmartAim/SmartAimControl.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Lines/EclipticLine.h"
#include "app/Objects/Other/FlippedScreen.h"
#include "app/Objects/Selection/TelRad.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Menu/MenuItems/SliderMenuItem.h"
#include "common/Interface/Menu/MenuItems/SwitcherMenuItem.h"
#include "common/Interface/Menu/MenuItems/TabControlMenuItem.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbListItem.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Market.h"
#include "common/NotificationScript.h"
#include "common/Versions.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Sdk/LocalNotifications.h"
#include "sky/Data/Data.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/Constellations/Constellation.h"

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
    // For rows that change the sky: what it did not show once the walk is back on it, with
    // the picture of that moment written as "<name>.png".
    std::function<std::string(Walk&)> onSky = nullptr;
};

struct Walk {
    explicit Walk(Engine::HeadlessPlayer& p) : player(p) {}
    Engine::HeadlessPlayer& player;
    MenuPanel* panel = nullptr;
    Menu::NewMenuList* root = nullptr;
    Menu::IMenuItem* item = nullptr;
    std::string rowTitle;
    // Addresses the rows handed to the store and the browser.
    std::vector<std::string> opened;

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
    // Runs frames as the window draws them, the last one written to the picture (none for "").
    std::function<bool(int frames, const std::string& picture)> Run;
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

// The row of that name on a page, or null.
Menu::IMenuItem* ItemNamed(Menu::NewMenuList* page, const std::string& name) {
    for (int s = 0; page && s < page->SectionCount(); ++s)
        for (int i = 0; i < page->ItemCount(s); ++i)
            if (auto* it = page->GetMenuItem(s, i); it && it->Name() == name && it->Control()) return it;
    return nullptr;
}

// The credits page: its sentence wraps within the page, and its sources' row wraps the
// whole summary over many lines (GeoNames and its licence among them), taller than the
// page, so the page scrolls through it.
std::string CreditsPage(Walk& w) {
    if (auto failed = OpensPage("HELP_CREDITS")(w); !failed.empty()) return failed;
    auto* page = dynamic_cast<Menu::NewMenuList*>(w.panel->Tab("HELP_CREDITS")->Content());
    auto* sentence = ItemNamed(page, "CreditsData");
    auto* sources = ItemNamed(page, "CreditsSources");
    if (!sentence || !sentence->Control()->_title || !sources || !sources->Control()->_title)
        return "no sentence or no sources row on the page";
    if (sentence->Control()->_title->RealTextWidth() > sentence->Control()->get_size(true).x)
        return "the data sentence runs past the page's edge";
    const std::string text = sources->Control()->_title->Text();
    for (const char* needed : {"GeoNames", "CC-BY-4.0", "Deep-sky pictures", "Constellation artwork"})
        if (text.find(needed) == std::string::npos) return std::string("the sources do not name ") + needed;
    const float row = sources->Space(), shown = page->get_size(true).y;
    if (row < 20 * 16) return "the sources row is " + std::to_string(row) + " points tall: its text does not wrap";
    if (row <= shown) return "the sources fit the page; nothing to scroll";
    return w.Run(1, "credits.png") ? "" : "no picture";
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

// The page's custom place: the location alert's drums over the menu, turned two degrees
// and taken with OK, become the sky's place, and the search field comes back.
std::string CustomPlace(Walk& w) {
    auto* places = Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
    auto before = places ? places->CurrentLocation() : nullptr;
    if (!before) return "no place to start from";
    w.panel->Locations()->OnItemClick(0, 1);
    w.Steps(6);
    auto* alert = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Alerts::AlertLocationPick>();
    if (!alert || !alert->locationPicker || !alert->locationPicker->LatDeg || !alert->buttonOk)
        return "the custom place asked for no drums";
    if (w.panel->LocationField() && w.panel->LocationField()->sceneObject()->activeSelf())
        return "the search field stays over the drums";
    auto* latitude = alert->locationPicker->LatDeg;
    latitude->ScrollToIndex(latitude->CurrentIndex() + 2);
    w.Steps(6);
    if (!w.Run(1, "custom-place.png")) return "no picture";
    alert->buttonOk->OnClick({});
    w.Steps(6);
    auto after = places->CurrentLocation();
    if (!after || after == before) return "the picked place did not become the sky's";
    if (std::abs(std::abs(after->Latitude) - std::abs(before->Latitude) - 2) > 0.01)
        return "the sky's place is not the drums'";
    if (!w.panel->LocationField() || !w.panel->LocationField()->sceneObject()->activeSelf())
        return "the search field did not come back";
    return "";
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

std::function<std::string(Walk&)> TurnsOn(bool* flag) {
    return [flag](Walk&) -> std::string { return *flag ? "" : "the setting stayed off"; };
}

// The themed figures leave the sky; the ordinary ones stay. The shipped catalogue has no
// themed figure of its own, so one of each kind is asked about.
std::string ThemedFiguresHidden(Walk&) {
    if (States::isOndrikConstellationsOn) return "the setting stayed on";
    auto figure = [](Morvane::Sky::ConstellationType type) {
        auto record = std::make_shared<Morvane::Sky::Data::Constellation>();
        record->Id = 9000;
        record->ConstellationType = type;
        return Morvane::Sky::Constellation::Create(record);
    };
    auto themed = figure(Morvane::Sky::ConstellationType::Ondrik);
    auto regular = figure(Morvane::Sky::ConstellationType::Regular);
    if (!themed || !regular) return "no figures to ask about";
    using Morvane::Noctilo::ConstellationsScript;
    if (ConstellationsScript::IsConstellationAvailable(*themed)) return "a themed figure stays";
    return ConstellationsScript::IsConstellationAvailable(*regular) ? "" : "an ordinary figure went too";
}

std::string SpectrumDrumShown(Walk&) {
    auto* bar = InterfaceScript::Instance() ? InterfaceScript::Instance()->spectrumBar : nullptr;
    if (!bar || !bar->sceneObject()->activeInHierarchy()) return "the band drum is not shown";
    return bar->BorderMin.x > -1 ? "" : "the band drum did not slide in";
}

Morvane::Noctilo::TelRad* Reticle() {
    auto* screen = InterfaceScript::Instance();
    return screen ? screen->_telRad.get() : nullptr;
}

std::string ReticleOn(Walk&) {
    if (!States::isTelRad) return "the setting stayed off";
    auto* reticle = Reticle();
    return reticle && reticle->Activity() ? "" : "the reticle was not switched on";
}

std::string ReticleDrawn(Walk&) {
    auto* reticle = Reticle();
    if (!reticle || !reticle->sceneObject()->activeInHierarchy()) return "no reticle in the sky";
    return reticle->Alpha() > 0.99f ? "" : "the reticle did not fade in";
}

Morvane::Noctilo::SmartAimControl* Aim() {
    auto* screen = InterfaceScript::Instance();
    return screen ? screen->_smartAimControl.get() : nullptr;
}

std::string AimOn(Walk&) {
    if (!States::isSmartAim) return "the setting stayed off";
    auto* aim = Aim();
    return aim && aim->sceneObject()->activeSelf() ? "" : "the aim was not shown";
}

// The still sky: the aim names what lies in its circle.
std::string AimShown(Walk& w) {
    auto* aim = Aim();
    if (!aim || !aim->sceneObject()->activeInHierarchy()) return "no aim on the main screen";
    w.Steps(12);
    if (!aim->AimedSkyObject()) return "the aim took nothing at the centre";
    if (aim->CaptionText().empty()) return "the aim names nothing";
    if (!w.Run(2, "SmartAim-aimed.png")) return "no picture";
    return aim->CaptionAlpha() > 0.99f ? "" : "the aim's name did not fade in";
}

std::string MirrorOn(Walk&) {
    // The mirrored view needs the camera picture of the sensor mode; the setting waits for it.
    if (!States::isTelescopeMirrorModeOn) return "the setting stayed off";
    auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
    if (!screen || !screen->flippedScreen || !screen->flippedScreen->sceneObject()->activeInHierarchy())
        return "the mirror overlay is not shown";
    // Without the camera picture nothing is mirrored.
    return Engine::Shader::IsKeywordEnabled("MIRROR_ON") ? "the sky is mirrored without the camera picture" : "";
}

std::string AsksForNotifications(Walk& w) {
    // The system's answer comes on a later frame.
    w.Steps(4);
    auto* notifications = Morvane::NotificationScript::Instance();
    if (!notifications || !notifications->IsAskedForRegistration()) return "the permission was not asked";
    return notifications->IsRegisteredNotifications() ? "" : "the granted permission did not register";
}

Morvane::Noctilo::Calendar::CalendarSettings* CalendarSettings() {
    return Morvane::Noctilo::Calendar::CalendarManager::LoadSettings();
}

std::string QuietHoursShown(Walk& w) {
    using Morvane::Interface::Menu::DoNotDisturbHelper;
    auto* cell = dynamic_cast<Morvane::Interface::Menu::DoNotDisturbListItem*>(w.item->Control());
    if (!cell || !w.item->IsVisible()) return "no quiet-hours cell";
    if (!cell->_min || !cell->_max || !cell->_low || !cell->_high) return "the cell has no hour labels";
    w.Steps(2);
    auto* settings = CalendarSettings();
    if (!settings) return "no calendar settings";
    const auto hour = [](float h) { return DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::FilterHour(h)); };
    const std::vector<std::pair<Morvane::Interface::SpriteText*, std::string>> labels = {
        {cell->_min, DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::MinEveningHour)},
        {cell->_max, DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::MaxMorningHour)},
        {cell->_low, hour(settings->DoNotDisturbEveningHour())},
        {cell->_high, hour(settings->DoNotDisturbMorningHour())}};
    for (const auto& [label, text] : labels)
        if (label->Text() != text) return "a label reads \"" + label->Text() + "\", not \"" + text + "\"";
    if (cell->_low->BorderMin.x + cell->_low->get_size(true).x + cell->LowHighGap > cell->_high->BorderMin.x + 0.01f)
        return "the chosen hours overlap";
    return w.Run(1, "quiet-hours.png") ? "" : "no picture";
}

std::string MailsSupport(Walk&) {
    const std::filesystem::path outbox = Engine::Android::StandInSettings::OutboxFolder();
    if (!std::filesystem::is_directory(outbox)) return "nothing was sent";
    for (const auto& entry : std::filesystem::directory_iterator(outbox))
        if (entry.path().filename().string().rfind("shareEmail-", 0) == 0 && entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            const std::string mail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The support mail carries the device's description.
            if (mail.find("Support") != std::string::npos) return "";
        }
    return "no support mail was written";
}

std::string OpensOwnStorePage(Walk& w) {
    for (const auto& address : w.opened)
        if (address.find(Morvane::Versions::BundleId()) != std::string::npos) return "";
    return "the app's own store page was not opened";
}

std::string ShareStripAsked(Walk& w) {
    auto* screen = InterfaceScript::Instance();
    if (!screen || !screen->ShowShare()) return "the share strip was not asked for";
    return w.Manager() && w.Manager()->IsMainScreenOpened() ? "" : "the menu stayed over the sky";
}

// The strip slid up over the bottom edge; its Cancel takes it away again.
std::string ShareStripShown(Walk& w) {
    auto* screen = InterfaceScript::Instance();
    auto* strip = screen ? screen->shareView : nullptr;
    if (!strip || !strip->sceneObject()->activeInHierarchy()) return "no share strip";
    if (strip->BorderMin.y < -1) return "the strip did not slide up";
    if (!screen->shareViewCancel) return "the strip has no Cancel";
    screen->shareViewCancel->OnButtonClick.Raise(screen->shareViewCancel);
    w.Steps(1);
    return screen->ShowShare() ? "Cancel left the strip asked for" : "";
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

// Lit grey or white pixels within `outer` pixels of the picture's centre (a square), outside `inner`.
int BrightAroundCentre(const AppTestSupport::Picture& p, int inner, int outer) {
    int n = 0;
    const int cx = p.width / 2, cy = p.height / 2;
    for (int y = std::max(0, cy - outer); y < std::min(p.height, cy + outer); ++y)
        for (int x = std::max(0, cx - outer); x < std::min(p.width, cx + outer); ++x) {
            if (std::abs(x - cx) < inner && std::abs(y - cy) < inner) continue;
            const uint8_t* c = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            n += c[1] > 60 && c[2] > 60 && c[3] > 60;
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
             return w.panel->Locations() ? CustomPlace(w) : "the place page has no list";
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
        {"OndrikConstellations", Act::Flip, Back::Stay, ThemedFiguresHidden},
        {"Spectrum", Act::Flip, Back::MainScreen, TurnsOn(&States::isSpectrumBarVisible), nullptr, SpectrumDrumShown},
        {"TelRad", Act::Flip, Back::MainScreen, ReticleOn, nullptr, ReticleDrawn},
        {"SmartAim", Act::Flip, Back::MainScreen, AimOn, nullptr, AimShown},
        {"TelescopeMirrorMode", Act::Flip, Back::Stay, MirrorOn},
        // No camera for the sensor mode here.
        {"ARKitInSpotter", Act::Look, Back::Stay, Hidden},
        {"menuVuvOved", Act::Tap, Back::MainScreen, OpensPanel<VuvOved::VuvOvedPanel>("")},
        {"Astrophoto", Act::Tap, Back::MainScreen, OpensPanel<PhotoView>()},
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
        // Without the notification permission the calendar rows wait for it; the first row asks.
        {"notificationSettings", Act::Look, Back::Stay,
         [](Walk& w) -> std::string {
             for (const char* row : {"CalendarEvents", "ISSEvents", "SilentEventMode"}) {
                 int s = 0, i = 0;
                 if (w.Locate(row, s, i) && w.root->GetMenuItem(s, i)->IsEnabled())
                     return std::string(row) + " is enabled without notifications";
             }
             for (const char* row : {"DoNotDisturbRange", "Reminder", "notificationSettingsAsked"}) {
                 int s = 0, i = 0;
                 if (w.Locate(row, s, i) && w.root->GetMenuItem(s, i)->IsVisible())
                     return std::string(row) + " is shown without notifications";
             }
             return w.item->IsVisible() ? "" : "nothing asks for the permission";
         }},
        {"notificationSettings", Act::Tap, Back::Stay, AsksForNotifications},
        // Granted: there is no refusal to send the user to the settings about.
        {"notificationSettingsAsked", Act::Look, Back::Stay, Hidden},
        {"CalendarEvents", Act::Flip, Back::Stay,
         [](Walk&) -> std::string {
             return CalendarSettings() && !CalendarSettings()->IsCalendarOn() ? "" : "the events stayed on";
         }},
        {"ISSEvents", Act::Flip, Back::Stay,
         [](Walk&) -> std::string {
             return CalendarSettings() && CalendarSettings()->IsISSOn() ? "" : "the station's passes stayed off";
         }},
        {"SilentEventMode", Act::Look, Back::Stay,
         [](Walk& w) -> std::string {
             if (!w.item->IsEnabled()) return "disabled with notifications";
             return CalendarSettings() && CalendarSettings()->IsDoNotDisturbOn() ? "" : "quiet hours are off";
         }},
        {"DoNotDisturbRange", Act::Look, Back::Stay, QuietHoursShown},
        {"Reminder", Act::Tap, Back::MenuPage,
         [](Walk& w) -> std::string {
             return w.panel->CurrentTab() == w.panel->Tab("Reminder") ? "" : "the reminder page is not shown";
         }},
        {"HELP_FAQ", Act::Tap, Back::MenuPage, OpensPage("HELP_FAQ")},
        {"HOWTO_MENU", Act::Tap, Back::MenuPage, OpensPage("HOWTO_MENU")},
        {"menuGlossary", Act::Tap, Back::MenuPage, OpensPage("menuGlossary")},
        {"menuTutorial", Act::Tap, Back::MainScreen, OpensPanel<TutorialView>("")},
        {"HELP_SUBSCRIBE", Act::Look, Back::Stay, Hidden},
        {"HELP_FEEDBACK", Act::Tap, Back::Stay, MailsSupport},
        {"HELP_RATE", Act::Tap, Back::Stay, OpensOwnStorePage},
        {"MENU_TERMS", Act::Tap, Back::MenuPage, OpensPage("利用規約")},
        {"MENU_CREDITS", Act::Tap, Back::MenuPage, CreditsPage},
        {"MENU_ACCOUNT", Act::Look, Back::Stay, Hidden},
        {"SaveGallery", Act::Flip, Back::Stay, TurnsOn(&States::isAgreeSaveToGallery)},
        {"MENU_SHARE", Act::Tap, Back::MainScreen, ShareStripAsked, nullptr, ShareStripShown},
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
    LogCapture log;
    // The system grants the notification permission when asked; nothing leaves the machine.
    Engine::Android::StandInSettings::SetPermissionAnswer(Engine::Sdk::LocalNotifications::PermissionName,
                                                          Engine::Android::StandInSettings::Granted);
    Engine::Android::StandInSettings::SetHasProgram([](const std::string&) { return false; });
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
        walk.Run = [&](int n, const std::string& picture) {
            return Engine::HeadlessHost::Run(player, frames(n, picture));
        };
        Morvane::Market::SetOpener([&walk](const std::string& address) { walk.opened.push_back(address); });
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
                if (row.onSky) {
                    // The bars slide in over half a second.
                    walk.Steps(8);
                    ASSERT_TRUE(walk.Run(2, std::string(row.name) + ".png"));
                    EXPECT_EQ(row.onSky(walk), "") << "on the sky";
                }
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
    Morvane::Market::ResetForTests();
    Engine::Android::StandInSettings::ResetForTests();
    for (const std::string& line : log.errors) EXPECT_EQ(line.find("Styles Error"), std::string::npos) << line;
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
    // The band drum slides in at the left edge with its orange band marks.
    const auto drum = AppTestSupport::ReadPicture(home_ / "Spectrum.png");
    ASSERT_EQ(drum.width, kWidth);
    int marksBefore = 0, marksAfter = 0;
    for (int y = 60; y < 300; ++y)
        for (int x = 0; x < 100; ++x) {
            const auto orange = [x, y](const AppTestSupport::Picture& p) {
                const uint8_t* c = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
                return c[1] > 150 && c[2] > 60 && c[2] < 190 && c[3] < 90;
            };
            marksBefore += orange(off);
            marksAfter += orange(drum);
        }
    EXPECT_GT(marksAfter, marksBefore + 10) << marksBefore << " " << marksAfter;
    // The reticle comes up at the centre of the sky, then the aim's field round it.
    const auto reticle = AppTestSupport::ReadPicture(home_ / "TelRad.png");
    const auto aimed = AppTestSupport::ReadPicture(home_ / "SmartAim-aimed.png");
    ASSERT_EQ(reticle.width, kWidth);
    ASSERT_EQ(aimed.width, kWidth);
    const int centreBefore = BrightAroundCentre(drum, 0, 14), centreReticle = BrightAroundCentre(reticle, 0, 14);
    EXPECT_GT(centreReticle, centreBefore + 20) << centreBefore << " " << centreReticle;
    const int fieldBefore = BrightAroundCentre(reticle, 44, 56), fieldAimed = BrightAroundCentre(aimed, 44, 56);
    EXPECT_GT(fieldAimed, fieldBefore + 150) << fieldBefore << " " << fieldAimed;
}

} // namespace
