#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Controls/WebView/WebView.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Menu/Core/MenuBuilder.h"
#include "common/Interface/Menu/MenuControllerBase.h"
#include "common/Interface/Menu/MenuItems/ListItemCopyright.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Menu/MenuItems/NestedList.h"
#include "common/Interface/Menu/MenuTypes.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Styles.h"
#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Core/Application.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace MenuSupport {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Menu;

// Texts by key in front of the shipped tables, whatever the table.
class FixedTexts : public Morvane::ILocalizationModifier {
public:
    // Looked up by key alone. A test fills this before it makes the items whose labels should show
    // these texts.
    std::map<std::string, std::string> texts;
    bool MapTag(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> Localize(const std::string& tag, const std::string&, const std::string&,
                                        bool nullIfFail) override {
        auto found = texts.find(tag);
        if (found != texts.end()) return found->second;
        // An unknown key comes back as its own text unless the caller asked for null, so a label
        // without an entry shows its key.
        return nullIfFail ? std::nullopt : std::optional<std::string>(tag);
    }
    // The handler is not kept, so changing `texts` later notifies nobody.
    int AddMappingUpdatedHandler(std::function<void()>) override { return 1; }
    void RemoveMappingUpdatedHandler(int) override {}
};

// A controller over plain fields, writing each setter call, click, save and
// action into `steps`.
class RecordingController : public MenuControllerBase {
public:
    // Called from this constructor because a virtual call made while the base class is still being
    // built would not reach InitParameters below. The fields have their starting values by then.
    RecordingController() { Initialize(); }

    float DefaultItemHeight() override { return rowHeight; }
    float DefaultSectionHeaderHeight() override { return headerHeight; }
    // Items are visible unless their name has been put into `hidden`.
    bool IsItemVisible(const std::string& name) override { return hidden.count(name) == 0; }
    bool UseDefaultRootTitleBar() override { return true; }
    std::string GetMenuSectionHeaderPath() override { return "MenuSectionHeader"; }
    void PlayClick() override { steps.push_back("click"); }
    using MenuControllerBase::GetParameter;

    // The fields behind the parameters registered in InitParameters. Tests compare against these
    // starting values, for example "alpha" for an unchanged text.
    bool flag = false;
    std::string text = "alpha";
    int choice = 0;
    float level = 0.5f;
    Morvane::FloatRange range{0.1f, 0.2f};
    float rowHeight = 48;
    float headerHeight = 30;
    std::set<std::string> hidden;
    // One shared record: the fixture also attaches the analytics recorder to this vector, so
    // events fall between the setter and the save.
    std::vector<std::string> steps;

protected:
    // Fills the maps of the base class by type, each entry with a getter and a setter. The
    // closures capture `this`, so the controller has to stay at one address; the fixture holds it
    // by pointer. The names are what the tests' JSON and calls refer to, and each belongs to one
    // type's map.
    void InitParameters() override {
        BoolParameters["Flag"] = {[this] { return flag; },
                                  [this](bool v) {
                                      // The value is stored before the step is recorded, so a step
                                      // in the list means that the field has already changed.
                                      flag = v;
                                      steps.push_back("set Flag");
                                  }};
        // The null setter is what makes this parameter read-only: it can be read as true, and
        // writing it raises an error.
        BoolParameters["ReadOnly"] = {[] { return true; }, nullptr};
        StringParameters["Text"] = {[this] { return text; },
                                    [this](std::string v) {
                                        text = v;
                                        steps.push_back("set Text");
                                    }};
        IntParameters["Choice"] = {[this] { return choice; },
                                   [this](int v) {
                                       choice = v;
                                       // This setter records its value too, so writing 12 gives
                                       // "set Choice 12", while the other setters record the name
                                       // alone.
                                       steps.push_back("set Choice " + std::to_string(v));
                                   }};
        FloatParameters["Level"] = {[this] { return level; },
                                    [this](float v) {
                                        level = v;
                                        steps.push_back("set Level");
                                    }};
        FloatRangeParameters["Range"] = {[this] { return range; },
                                         [this](Morvane::FloatRange v) {
                                             range = v;
                                             steps.push_back("set Range");
                                         }};
        MenuActions["Record"] = [this](const std::optional<std::string>& p) {
            steps.push_back("action Record " + p.value_or("<none>"));
        };
        // Raises on purpose, to show how PerformAction treats an action that fails.
        MenuActions["Throws"] = [](const std::optional<std::string>&) { throw std::runtime_error("broken"); };
        // Actions that menu rows call by name. Each records its own name and parameter, so no
        // address is opened and no list is scrolled. `name` is captured as a pointer, which stays
        // valid because it points to a string literal.
        for (const char* name :
             {"OpenUrl", "OpenLocation", "OpenReminder", "ScrollToRow", "RateWithValue", "OpenMarket", "SliderStopped",
              "SliderEnded", "RangeSliderStopped", "RangeSliderEnded"})
            MenuActions[name] = [this, name](const std::optional<std::string>& p) {
                steps.push_back(std::string("action ") + name + " " + p.value_or("<none>"));
            };
    }
    // Writes nothing to disk; the step shows when in the sequence a save was asked for.
    void SaveStates() override { steps.push_back("save"); }
};

// Makes a child node under `parent` with one component and returns that component; the scene owns
// both. The scale is fixed at 1, so sizes in the tests are the design sizes as written.
template <class T>
T* Add(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 design = {}) {
    auto* c = Engine::SceneObject::Create(name, &parent)->AddComponent<T>();
    c->forcedScale = 1;
    c->DesignSize = design;
    return c;
}

// A menu cell: title, comment and description labels, separators, a cell container.
template <class CellType = ListItem>
CellType* MakeCell(Engine::SceneObject& r, float height = 44) {
    // The title and the comment go inside the container, while the description and the separators
    // are direct children of the cell.
    auto* container = Add<Control>(r, "CellContainer", {300, height});
    auto* title = Add<SpriteText>(*container->sceneObject(), "Text", {200, 20});
    title->Text("");
    auto* comment = Add<SpriteText>(*container->sceneObject(), "Comment", {200, 14});
    comment->Text("");
    auto* description = Add<SpriteText>(r, "Description", {300, 30});
    description->Text("");
    // The description starts hidden, so a row without one shows no empty label.
    description->sceneObject()->SetActive(false);
    auto* top = Add<Control>(r, "SeparatorTop", {300, 1});
    auto* bottom = Add<Control>(r, "SeparatorBottom", {300, 1});
    auto* cell = r.AddComponent<CellType>();
    cell->forcedScale = 1;
    cell->DesignSize = {300, height};
    // The cell's parts are connected by hand here. A template that needs another cell class passes
    // it as `CellType` and gets the same parts.
    cell->_cellContainer = container;
    cell->_title = title;
    cell->_comment = comment;
    cell->_description = description;
    cell->_separatorTop = top;
    cell->_separatorBottom = bottom;
    cell->MouseControl(true);
    return cell;
}

// Gives the full path of a row template: "ListItemRate" becomes the menu items' root path, a slash
// and "ListItemRate".
inline std::string Cell(const std::string& name) { return std::string(MenuItem::RootTemplatePath) + "/" + name; }

// The interface templates the menu's rows are made of.
inline void RegisterTemplates() {
    for (const char* name : {"ListItemSimple", "ListItemLink", "ListItemEmpty", "ListItemLocation", "ListItemReminder",
                             "ListItemApp", "ListItemFAQ", "ListItemHowTo", "ListItemLanguage", "ListItemCopyright",
                             "ListItemSwitcherOn", "ListItemSwitcherOff"})
        Engine::Template::RegisterBuilder(Cell(name), [](Engine::SceneObject& r) { MakeCell(r); });
    // This one is registered by its full path, not under the menu items' root.
    Engine::Template::RegisterBuilder("Templates/Interface/ListItem", [](Engine::SceneObject& r) { MakeCell(r); });
    Engine::Template::RegisterBuilder(Cell("ListItemCopyright"),
                                      [](Engine::SceneObject& r) { MakeCell<ListItemCopyright>(r); });
    Engine::Template::RegisterBuilder(Cell("ListItemRate"), [](Engine::SceneObject& r) {
        MakeCell(r, 80);
        auto* stars = Engine::SceneObject::Create("Stars", &r);
        // Five check boxes named star0 to star4, next to a submit button.
        for (int i = 0; i < 5; ++i) Add<CheckBox>(*stars, "star" + std::to_string(i), {20, 20});
        Add<Button>(r, "ButtonSubmit", {100, 30});
    });
    Engine::Template::RegisterBuilder(Cell("ListItemLevel"), [](Engine::SceneObject& r) {
        MakeCell(r);
        Add<Slider>(r, "Slider", {200, 20});
    });
    Engine::Template::RegisterBuilder(Cell("ListItemRange"), [](Engine::SceneObject& r) {
        MakeCell(r, 60);
        Add<RangeSlider>(r, "RangeSlider", {200, 20});
    });
    Engine::Template::RegisterBuilder(Cell("ListItemText"), [](Engine::SceneObject& r) {
        MakeCell(r, 40);
        auto* tabs = Add<TabControl>(r, "Tabs", {200, 30});
        // The tabs carry the values that "Text" takes in the tests: "alpha" is its starting value
        // and "beta" the one written.
        for (const char* tab : {"alpha", "beta"}) Add<CheckBox>(*tabs->sceneObject(), tab, {100, 30});
    });
    Engine::Template::RegisterBuilder(Cell("ListItemNested"), [](Engine::SceneObject& r) {
        MakeCell(r);
        // The height of 144 has room for three rows at the controller's default row height of 48.
        auto* list = Add<NestedList>(r, "List", {300, 144});
        // The rows inside the nested list come from the simple item's template, which is
        // registered above.
        list->itemTemplate = Cell("ListItemSimple");
    });
    Engine::Template::RegisterBuilder(Cell("ListItemWebView"), [](Engine::SceneObject& r) {
        MakeCell(r, 200);
        Add<WebView>(r, "WebView", {300, 200});
    });
    // Both variants have the same content and take mouse input. The path is the only difference,
    // so anything else that sets a disabled switcher apart comes from the code that creates it.
    for (const char* name : {"Templates/Interface/Switcher", "Templates/Interface/SwitcherDisabled"})
        Engine::Template::RegisterBuilder(name, [](Engine::SceneObject& r) {
            auto* s = r.AddComponent<Switcher>();
            s->forcedScale = 1;
            s->DesignSize = {50, 30};
            s->MouseControl(true);
        });
    Engine::Template::RegisterBuilder("Templates/Interface/Menu/Icons/Icon", [](Engine::SceneObject& r) {
        r.AddComponent<Control>()->DesignSize = {30, 30};
    });
    for (const char* name : {"Templates/Interface/Menu/Icons/Gear", "Templates/Interface/Menu/Icons/Location",
                             "Templates/Interface/Menu/Icons/CheckMark"})
        Engine::Template::RegisterBuilder(name, [](Engine::SceneObject& r) { r.AddComponent<Sprite>(); });
    for (const char* name : {"Templates/Interface/Buttons/ChildButton", "Templates/Interface/Buttons/InfoButton"})
        Engine::Template::RegisterBuilder(name, [](Engine::SceneObject& r) {
            r.AddComponent<Button>()->DesignSize = {30, 30};
        });
    Engine::Template::RegisterBuilder("Templates/Interface/MenuSectionHeader", [](Engine::SceneObject& r) {
        r.AddComponent<Control>()->DesignSize = {300, 28};
        // The label is called "title" in lower case, unlike the "Text" label of a cell.
        Add<SpriteText>(r, "title", {200, 20})->Text("");
    });
    // Parts of the title bars below, under a path of the tests' own. The bars load them when they
    // are built, not when they are registered.
    for (const char* name : {"Tests/Menu/BackButton", "Tests/Menu/CloseButton"})
        Engine::Template::RegisterBuilder(name, [](Engine::SceneObject& r) {
            auto* b = r.AddComponent<Button>();
            b->forcedScale = 1;
            b->DesignSize = {30, 30};
        });
    Engine::Template::RegisterBuilder("Tests/Menu/Title", [](Engine::SceneObject& r) {
        auto* t = r.AddComponent<SpriteText>();
        t->forcedScale = 1;
        t->DesignSize = {120, 20};
        t->Text("");
    });
    // A title bar: back button and title, the default one also a close button.
    for (bool withClose : {true, false})
        Engine::Template::RegisterBuilder(withClose ? "Templates/Interface/TitleBar"
                                                    : "Templates/Interface/NavigationBar/NavigationBar",
                                          [withClose](Engine::SceneObject& r) {
                                              // `withClose` is captured by value, since the loop
                                              // variable is gone when the builder runs.
                                              auto* bar = r.AddComponent<NavigationBar>();
                                              bar->forcedScale = 1;
                                              bar->DesignSize = {300, 44};
                                              bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
                                              bar->leftObject = Engine::Template::Load("Tests/Menu/BackButton");
                                              bar->centerObject = Engine::Template::Load("Tests/Menu/Title");
                                              // Only the default title bar gets a right object;
                                              // the navigation bar's is left unset.
                                              if (withClose)
                                                  bar->rightObject = Engine::Template::Load("Tests/Menu/CloseButton");
                                          });
    // The search field above the place list, 52 high.
    Engine::Template::RegisterBuilder("Templates/Interface/Menu/EditBar", [](Engine::SceneObject& r) {
        auto* bar = r.AddComponent<Control>();
        bar->forcedScale = 1;
        bar->DesignSize = {300, 52};
        bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        // The edit field sits one level down, inside the "SearchBar" node, which has the same 300
        // by 52 size as the bar.
        auto* searchBar = Add<Control>(r, "SearchBar", {300, 52});
        Add<EditText>(*searchBar->sceneObject(), "EditField", {280, 40});
    });
    Engine::Template::RegisterBuilder("Templates/Interface/NewsFeed/MenuItemCounter",
                                      [](Engine::SceneObject& r) { r.AddComponent<SpriteText>()->Text(""); });
}

// A headless interface with the analytics facade, the row templates and a
// recording controller; `list` is the page's list node the rows live under.
class MenuTest : public TestSupport::InterfaceTest {
protected:
    // The order matters. Styles, types and templates come first, and the builder is reset after
    // them, so the next one starts with every template registered. Singletons, dispatcher and
    // localisation are then reset before the controller is made. The recorder is attached last,
    // because the vector it writes to belongs to the controller.
    MenuTest() {
        Morvane::Interface::Styles::ResetForTests();
        Morvane::Interface::Styles::Instance().LoadText(
            R"({"colors": {"orange": [255, 128, 0, 255], "blue": [0, 0, 255, 255]}, "alpha": {}, "fontSizes": {},
                "modes": {"normal": {"MainInterface": "orange", "HowToTitleColor": "orange", "HowToTextColor": "blue"},
                          "night": {"MainInterface": "blue", "HowToTitleColor": "blue", "HowToTextColor": "orange"}}})");
        // Picks one of the two modes loaded above: in "normal" the colour MainInterface is orange,
        // in "night" it is blue.
        Morvane::Interface::Styles::Instance().CurrentModeTag("normal");
        Morvane::Interface::InterfaceTypes::Register();
        MenuTypes::Register();
        RegisterTemplates();
        MenuBuilder::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Localization::ResetForTests();
        // The address of a member is handed to global state; the destructor takes it back before
        // `texts` goes away.
        Morvane::Localization::LocalizationModifier(&texts);
        Morvane::Metrics::Analytics::Instance();
        Morvane::Metrics::Analytics::AddAnalytics(recorder);
        controller = std::make_unique<RecordingController>();
        recorder->Attach(&controller->steps);
        list = Engine::SceneObject::Create("List");
        // Addresses handed to the desktop are recorded, never opened.
        Engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    // Detaches the recorder first, because its target vector goes with the controller; events sent
    // during the teardown are then no longer written there. Global state follows, and the modifier
    // and the address opener are set to null because both refer to this fixture.
    ~MenuTest() override {
        recorder->Attach(nullptr);
        player.reset(); // the pages go before the controller they listen to
        controller.reset();
        MenuBuilder::ResetForTests();
        Engine::Template::ClearCache();
        Morvane::Interface::Styles::ResetForTests();
        Morvane::Localization::LocalizationModifier(nullptr);
        Morvane::Localization::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Engine::Application::SetUrlOpener(nullptr);
    }
    // Asks for the current instance on each call and keeps no pointer, since the builder is reset
    // between tests.
    IMenuBuilder* builder() { return MenuBuilder::Instance(); }
    // The item of a JSON object, initialised under the list.
    std::unique_ptr<IMenuItem> Make(const std::string& json) {
        // Text that is not valid JSON raises here, while a JSON object that describes no known
        // item gives null and is returned as such. A returned item is ready for use, with its cell
        // under `list`.
        auto item = controller->CreateItem(nlohmann::ordered_json::parse(json));
        if (item) item->Init(controller.get(), builder(), list);
        return item;
    }

    // Every analytics event as a step of the controller's list, to check the order of setter, event and save.
    class Steps : public TestSupport::AnalyticsRecorder {
    public:
        // Null stops the writing into steps; the base recorder goes on receiving events.
        void Attach(std::vector<std::string>* steps) { target_ = steps; }
        void LogEvent(const std::string& c, const std::string& a, Morvane::Metrics::AnalyticsParameters p) override {
            // Builds a line from the category and the parameters in their given order, such as
            // "event Settings Id=Flag Status=True". The action `a` is not part of the line.
            std::string line = "event " + c;
            for (auto& [k, v] : p) line += " " + k + "=" + v;
            if (target_) target_->push_back(line);
            // The parameters are moved on only here, after the loop above has read them.
            AnalyticsRecorder::LogEvent(c, a, std::move(p));
        }

    private:
        std::vector<std::string>* target_ = nullptr;
    };

    FixedTexts texts;
    std::vector<std::string> opened;
    // Shared because the analytics facade is given the same recorder.
    std::shared_ptr<Steps> recorder = std::make_shared<Steps>();
    std::unique_ptr<RecordingController> controller;
    // A plain pointer to a node made in the scene; the fixture does not delete it itself.
    Engine::SceneObject* list = nullptr;
    // Starts capturing before the constructor's body runs, so a message logged during the set-up
    // would show up in a test's line count as well.
    TestSupport::LogCapture logs;
};

} // namespace MenuSupport
