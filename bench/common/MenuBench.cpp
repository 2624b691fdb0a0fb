// Costs of the settings menu: the per-frame refresh of a root page holding
// every kind of row (target under 0.5 ms), and opening the menu, which reads
// the description again and builds the root page (target under 30 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Menu/Core/JsonMenuDescription.h"
#include "common/Interface/Menu/Core/MenuBuilder.h"
#include "common/Interface/Menu/MenuControllerBase.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Menu/MenuTypes.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Menu;

// Parameters over plain fields under every name the description below uses.
class BenchController : public MenuControllerBase {
public:
    // Runs in this class's own constructor, where virtual calls already reach the overrides below
    // and flags has its starting value; in a base constructor neither would hold yet.
    BenchController() { Initialize(); }
    float DefaultItemHeight() override { return 48; }
    float DefaultSectionHeaderHeight() override { return 28; }
    bool UseDefaultRootTitleBar() override { return true; }
    std::string GetMenuSectionHeaderPath() override { return "HeaderMenu"; }

protected:
    void InitParameters() override {
        // The names run from Switch0 to Switch15 and have to match those Description writes. The
        // lambdas capture this, so the controller must stay at its address while its parameters
        // are in use.
        for (int i = 0; i < 16; ++i)
            BoolParameters["Switch" + std::to_string(i)] = {[this, i] { return (flags >> i) & 1; },
                                                            [this, i](bool v) { flags ^= (v ? 1 : 0) << i; }};
        // The getters from here on return constants and the setters drop their argument, so these
        // values are the same at each refresh. The two location texts have nullptr in place of a
        // setter.
        StringParameters["Tabs"] = {[] { return std::string("alpha"); }, [](std::string) {}};
        StringParameters["Location"] = {[] { return std::string("Greenwich"); }, nullptr};
        StringParameters["LocationComment"] = {[] { return std::string("51.48 N, 0.00 E"); }, nullptr};
        FloatParameters["Level"] = {[] { return 0.5f; }, [](float) {}};
        FloatRangeParameters["Range"] = {[] { return Morvane::FloatRange(0.2f, 0.6f); }, [](Morvane::FloatRange) {}};
        IntParameters["Choice"] = {[] { return 1; }, [](int) {}};
    }
    void SaveStates() override {}

private:
    // Alternating bits: Switch0 reads 0x5555 & 1 = 1 and Switch1 reads (0x5555 >> 1) & 1 = 0, so
    // eight switchers start on and eight off.
    int flags = 0x5555;
};

// Turns r into a bare row: two empty texts as children, and a ListItem whose _title and _comment
// point at them. The height of 48 equals DefaultItemHeight.
void Cell(Engine::SceneObject& r) {
    auto* title = Engine::SceneObject::Create("Text", &r)->AddComponent<SpriteText>();
    title->Text("");
    auto* comment = Engine::SceneObject::Create("Comment", &r)->AddComponent<SpriteText>();
    comment->Text("");
    auto* cell = r.AddComponent<ListItem>();
    cell->DesignSize = {320, 48};
    cell->_title = title;
    cell->_comment = comment;
}

// Puts builders written in code behind the template paths; has to run before Open builds a page
// from them.
void RegisterTemplates() {
    const std::string root = MenuItem::RootTemplatePath;
    for (const char* name : {"ListItemSimple", "ListItemLink", "ListItemEmpty", "ListItemLocation",
                             "ListItemSwitcherOn", "ListItemSwitcherOff", "ListItemCopyright"})
        Engine::Template::RegisterBuilder(root + "/" + name, Cell);
    Engine::Template::RegisterBuilder("Templates/Interface/ListItem", Cell);
    // Rows with a control are an ordinary Cell first, then get the control as a named child.
    Engine::Template::RegisterBuilder(root + "/ListItemLevel", [](Engine::SceneObject& r) {
        Cell(r);
        Engine::SceneObject::Create("Slider", &r)->AddComponent<Slider>();
    });
    Engine::Template::RegisterBuilder(root + "/ListItemRange", [](Engine::SceneObject& r) {
        Cell(r);
        Engine::SceneObject::Create("RangeSlider", &r)->AddComponent<RangeSlider>();
    });
    Engine::Template::RegisterBuilder(root + "/ListItemTabs", [](Engine::SceneObject& r) {
        Cell(r);
        Engine::SceneObject::Create("Tabs", &r)->AddComponent<TabControl>();
    });
    for (const char* name : {"Templates/Interface/Buttons/ChildButton", "Templates/Interface/Menu/Icons/Icon"})
        Engine::Template::RegisterBuilder(name, [](Engine::SceneObject& r) { r.AddComponent<Button>(); });
    Engine::Template::RegisterBuilder("Templates/Interface/Menu/Icons/Location",
                                      [](Engine::SceneObject& r) { r.AddComponent<Sprite>(); });
    for (const char* name : {"Templates/Interface/Switcher", "Templates/Interface/SwitcherDisabled"})
        Engine::Template::RegisterBuilder(name, [](Engine::SceneObject& r) { r.AddComponent<Switcher>(); });
}

// Builds the JSON as text. The first seven entries end without a comma and each appended one
// starts with a comma, so the array stays valid whatever the loop counts. With i = 0 the pieces
// join to , {"type": "switcher", "name": "Switch0", "text": "S"}. In all the page describes 7 + 16
// + 8 = 31 entries.
std::string Description() {
    std::string items = R"({"type": "location"}, {"type": "tabControl", "name": "Tabs"},
        {"type": "slider", "name": "Level"}, {"type": "rangeSlider", "name": "Range"},
        {"type": "link", "beforeLink": "A", "link": "B", "url": "https://example.org/"},
        {"type": "text", "name": "T", "text": "T"}, {"type": "empty", "height": "-1"})";
    for (int i = 0; i < 16; ++i)
        items += R"(, {"type": "switcher", "name": "Switch)" + std::to_string(i) + R"(", "text": "S"})";
    for (int i = 0; i < 8; ++i) items += R"(, {"type": "item", "text": "Row", "action": "None"})";
    return R"({"MENU": [{"name": "", "items": [)" + items + R"(]}], "OTHER": []})";
}

// The controller outlives the player, whose pages listen to it.
struct MenuScene {
    // Members are destroyed in reverse order of declaration, so controller has to stay above
    // player to be the last of them to go.
    BenchController controller;
    Engine::HeadlessPlayer player;
    std::string path = (std::filesystem::temp_directory_path() / "noctilo_menu_bench.json").string();
    // The body runs when controller and player already exist. Types and templates are registered
    // here, ahead of the first Open. The temporary stream closes at the end of its statement, so
    // the file is complete on disk before it is read.
    MenuScene() {
        Morvane::ResetAllSingletonsForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Engine::RegisterRenderingComponents();
        InterfaceTypes::Register();
        MenuTypes::Register();
        RegisterTemplates();
        std::ofstream(path) << Description();
    }
    ~MenuScene() {
        std::filesystem::remove(path);
        Engine::Template::ClearCache();
    }
    // Returns a component on a new "MENU" object that this function does not keep track of; a
    // caller that opens repeatedly has to destroy it, as BM_MenuOpen does.
    NewMenuList* Open() {
        JsonMenuDescription description(path);
        auto* list = Engine::SceneObject::Create("MENU")->AddComponent<NewMenuList>();
        list->Init("MENU", &description.DJson()->at("MENU"), &controller, MenuBuilder::Instance());
        return list;
    }
};

void BM_MenuRootPageRefresh(benchmark::State& state) {
    MenuScene scene;
    NewMenuList* list = scene.Open();
    // One frame passes before the timing, which keeps the page's first step out of the figure. The
    // loop then calls Update directly, so the rest of a frame is not counted either.
    scene.player.Step(1.0 / 60);
    for (auto _ : state) list->Update();
    state.counters["rows"] = list->Description()->Sections(0)->ItemsCount();
}
BENCHMARK(BM_MenuRootPageRefresh)->Unit(benchmark::kMicrosecond);

void BM_MenuOpen(benchmark::State& state) {
    MenuScene scene;
    for (auto _ : state) {
        NewMenuList* list = scene.Open();
        benchmark::DoNotOptimize(list->Description());
        // The clock stands still while the page is torn down; destroying it on each pass also
        // keeps open menus from piling up in the scene.
        state.PauseTiming();
        Engine::Object::DestroyImmediate(list->sceneObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuOpen)->Unit(benchmark::kMillisecond);

} // namespace
