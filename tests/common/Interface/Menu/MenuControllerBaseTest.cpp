/*
 * Checks the base menu controller through the recording controller of the fixture: reading and
 * writing named parameters, running actions, choosing separators, and turning JSON into items and
 * pages. Most expectations rest on two records, the ordered `steps` list, which receives setter
 * calls, analytics events and saves alike, and the captured log. Together they show both what
 * happened and what was refused. The last tests go through the description reader and the menu
 * builder, which make pages and controls from the same controller and templates.
 */
#include "common/Interface/Menu/MenuControllerBase.h"

#include <gtest/gtest.h>

#include "common/Interface/Menu/Core/JsonMenuDescription.h"
#include "common/Interface/Menu/Core/MenuParameterError.h"
#include "common/Interface/Menu/ListDescriptionReader.h"
#include "common/Interface/Menu/MenuItems/AppMenuItem.h"
#include "common/Interface/Menu/MenuItems/EmptyMenuItem.h"
#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"
#include "common/Interface/Menu/MenuItems/SliderMenuItem.h"
#include "common/Interface/Menu/MenuItems/WebMenuItem.h"
#include "tests/common/Interface/Menu/MenuFixture.h"

namespace {

using namespace MenuSupport;

class MenuControllerBaseTest : public MenuTest {
protected:
    // Counts the messages that contain `part` anywhere, whatever their log type. The static
    // overload below counts by type instead and ignores the text.
    std::size_t Errors(const std::string& part) const {
        std::size_t n = 0;
        for (auto& m : logs.Messages()) n += m.find(part) != std::string::npos;
        return n;
    }
    static std::size_t Errors(const TestSupport::LogCapture& capture) {
        std::size_t n = 0;
        for (auto& line : capture.Lines()) n += line.type == Engine::LogType::Error;
        return n;
    }
};

TEST_F(MenuControllerBaseTest, ReadingAnUnknownNameGivesTheDefaultWithOneErrorLine) {
    EXPECT_FALSE(controller->GetValue<bool>("Nowhere"));
    EXPECT_EQ(controller->GetValue<int>("Nowhere"), 0);
    // The lookup goes by type first: "Flag" is registered among the bool parameters, so asking for
    // it as a string finds nothing and gives the empty default.
    EXPECT_EQ(controller->GetValue<std::string>("Flag"), ""); // a bool name read as text
    auto lines = logs.Messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "MenuController.GetValue<T>: Couldn't convert Nowhere. Invalid menu parameter: Nowhere");
    // A failed read sets nothing, reports nothing and saves nothing.
    EXPECT_TRUE(controller->steps.empty());
}

TEST_F(MenuControllerBaseTest, ReadingAnUnsupportedTypeLogsAndTouchesNoMap) {
    // "Level" is a float parameter, and a double is not converted to it: the read gives 0.0
    // although the stored value is 0.5.
    EXPECT_EQ(controller->GetValue<double>("Level"), 0.0);
    ASSERT_EQ(logs.Messages().size(), 1u);
    EXPECT_EQ(logs.Messages()[0], "MenuController.GetValue<T>: Unexpected type Double");
    // The same name read with the registered type still works after the failed read.
    EXPECT_FLOAT_EQ(controller->GetValue<float>("Level"), 0.5f);
}

// Which writes are reported as "Settings" and saved: bool, string and int yes; float and range no.
TEST_F(MenuControllerBaseTest, WritesReportAndSaveByType) {
    struct Case {
        std::function<void()> write;
        std::vector<std::string> steps;
    };
    std::vector<Case> cases = {
        {[&] { controller->SetValue("Flag", true); }, {"set Flag", "event Settings Id=Flag Status=True", "save"}},
        {[&] { controller->SetValue("Flag", false); }, {"set Flag", "event Settings Id=Flag Status=False", "save"}},
        {[&] { controller->SetValue("Text", std::string("beta")); },
         {"set Text", "event Settings Id=Text Status=beta", "save"}},
        {[&] { controller->SetValue("Choice", 12); }, {"set Choice 12", "event Settings Id=Choice Status=12", "save"}},
        {[&] { controller->SetValue("Level", 0.25f); }, {"set Level"}},
        {[&] { controller->SetValue("Range", Morvane::FloatRange(0.5f, 0.25f)); }, {"set Range"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Cleared for each case, so the comparison covers one write alone. The order is part of
        // the check: the setter runs first, then the event is sent, then the states are saved.
        controller->steps.clear();
        cases[i].write();
        EXPECT_EQ(controller->steps, cases[i].steps) << "case " << i;
    }
    // The cases share one controller and run in order, so the last write to each name remains: the
    // second case leaves `flag` false after the first made it true.
    EXPECT_TRUE(controller->flag == false && controller->text == "beta" && controller->choice == 12);
    // Range adds no event and no save, yet its value is stored: the low end moves from the
    // fixture's 0.1 to 0.5.
    EXPECT_FLOAT_EQ(controller->range.Low(), 0.5f);
}

TEST_F(MenuControllerBaseTest, WritingAnUnknownOrReadOnlyNameRaisesToTheWriterAndChangesNothing) {
    EXPECT_THROW(controller->SetValue("Nowhere", true), MenuParameterError);
    // "ReadOnly" is registered with a getter and a null setter, and writing it raises the same
    // error as an unknown name.
    EXPECT_THROW(controller->SetValue("ReadOnly", false), MenuParameterError);
    EXPECT_THROW(controller->SetValue("Flag", 3), MenuParameterError); // no int parameter of that name
    EXPECT_TRUE(controller->steps.empty());
}

TEST_F(MenuControllerBaseTest, WritingNoTextOrAnUnsupportedTypeLogsAndLeavesTheValue) {
    // An empty optional and a null character pointer both count as no text. They are logged as an
    // unexpected String and do not raise, unlike an unknown name.
    controller->SetValue("Text", std::optional<std::string>());
    controller->SetValue("Text", static_cast<const char*>(nullptr));
    // The literal 0.5 is a double, so this is refused although "Level" exists as a float.
    controller->SetValue("Level", 0.5);
    EXPECT_EQ(controller->text, "alpha");
    EXPECT_TRUE(controller->steps.empty());
    auto lines = logs.Messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "MenuController.SetValue<T>: Unexpected type String");
    EXPECT_EQ(lines[2], "MenuController.SetValue<T>: Unexpected type Double");
}

TEST_F(MenuControllerBaseTest, UnknownOrFailingActionsAreLoggedAndNeverRaised) {
    controller->PerformAction("Record", std::string("x"));
    controller->PerformAction("Record", std::nullopt);
    EXPECT_NO_THROW(controller->PerformAction("Missing", std::nullopt));
    // The registered action throws a runtime error with the text "broken". PerformAction catches
    // it and logs the action's name together with that text.
    EXPECT_NO_THROW(controller->PerformAction("Throws", std::string("y")));
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"action Record x", "action Record <none>"}));
    EXPECT_EQ(Errors("Invalid menu action: Missing"), 1u);
    EXPECT_EQ(Errors("MenuController.PerformAction: Throws: broken"), 1u);
    // The fixture's controller does not override this method, so the answer true is the base
    // class's own, even for a name that was not registered.
    EXPECT_TRUE(controller->PerformResultAction("Anything", "page"));
}

TEST_F(MenuControllerBaseTest, SeparatorsCloseSectionsAndFrameSpacersAndDescriptions) {
    auto spacer = Make(R"({"type": "empty", "height": "10"})");
    auto described = Make(R"({"type": "item", "text": "A"})");
    // The description text alone makes this item differ from `plain`; it is what closes the line
    // under the item in the cases below.
    described->Control()->Description("more below");
    auto plain = Make(R"({"type": "item", "text": "B"})");
    struct Case {
        SeparatorArgs args;
        SeparatorState top, bottom;
    };
    // The three pointers are the item itself, the one before it and the one after it. Between two
    // plain rows only the upper edge is drawn, as Bordered, so a shared edge does not get two
    // lines. A spacer or a described item above turns the top to Full; a spacer below, or a
    // description of its own, turns the bottom to Full. The sole item of a section is Full on both
    // sides.
    std::vector<Case> cases = {
        {{0, true, true, plain.get(), nullptr, nullptr}, SeparatorState::Full, SeparatorState::Full},
        {{1, false, false, plain.get(), plain.get(), plain.get()}, SeparatorState::Bordered, SeparatorState::None},
        {{1, false, false, plain.get(), spacer.get(), plain.get()}, SeparatorState::Full, SeparatorState::None},
        {{1, false, false, plain.get(), plain.get(), spacer.get()}, SeparatorState::Bordered, SeparatorState::Full},
        {{1, false, false, described.get(), plain.get(), plain.get()}, SeparatorState::Bordered, SeparatorState::Full},
        {{2, false, false, plain.get(), described.get(), plain.get()}, SeparatorState::Full, SeparatorState::None},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Top, cases[i].args), cases[i].top) << i;
        EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Bottom, cases[i].args), cases[i].bottom) << i;
    }
}

TEST_F(MenuControllerBaseTest, TypesAreMatchedExactlyAndTemplatesDefaultByType) {
    struct Case {
        const char* json;
        const char* templateName; // nullptr: no item
    };
    std::vector<Case> cases = {
        {R"({"type": "item", "text": "A"})", "ListItemSimple"},
        {R"({"type": "Item", "text": "A"})", nullptr},
        {R"({"text": "A"})", nullptr},
        {R"({"type": 3})", nullptr},
        {R"({"type": "slider", "name": "Level"})", "ListItemLevel"},
        {R"({"type": "slider", "name": "Level", "templateName": "ListItemRange"})", "ListItemRange"},
        {R"({"type": "link", "link": "L"})", "ListItemLink"},
        {R"({"type": "empty"})", "ListItemEmpty"},
        {R"({"type": "text", "text": "T"})", "ListItem"},
        {R"({"type": "switcher", "name": "Flag"})", "ListItemSwitcher"},
    };
    for (auto& c : cases) {
        // The type must be a text and match in case, so "Item", a missing type and the number 3
        // all give null. A "templateName" in the JSON takes the place of the type's default, as
        // the second slider shows.
        auto item = controller->CreateItem(nlohmann::ordered_json::parse(c.json));
        if (!c.templateName) {
            EXPECT_EQ(item, nullptr) << c.json;
            continue;
        }
        // CreateItem returns the item interface; the cast reaches TemplateName on the common base
        // class.
        auto* menuItem = dynamic_cast<MenuItem*>(item.get());
        ASSERT_NE(menuItem, nullptr) << c.json;
        EXPECT_EQ(menuItem->TemplateName(), c.templateName) << c.json;
    }
    // A simple item needs no "text" to be made.
    EXPECT_NE(dynamic_cast<SimpleMenuItem*>(controller->CreateItem({{"type", "item"}}).get()), nullptr);
}

TEST_F(MenuControllerBaseTest, ReadingRulesOfHeightsBooleansAndIndices) {
    struct Height {
        const char* json;
        float space;
    };
    // A height is read from text only: "12.5" gives 12.5, while the JSON number 12.5 gives 0, as
    // do a missing height and the word "tall". Negative values are not clamped, so "-1" gives -1.
    for (auto& c : std::vector<Height>{{R"({"type": "empty", "height": "12.5"})", 12.5f},
                                       {R"({"type": "empty", "height": "tall"})", 0},
                                       {R"({"type": "empty", "height": 12.5})", 0},
                                       {R"({"type": "empty"})", 0},
                                       {R"({"type": "empty", "height": "-1"})", -1}}) {
        auto item = Make(c.json);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->Space(), c.space) << c.json;
        // Hiding an item leaves its Space as it was, so code that lays out rows has to look at
        // visibility separately.
        item->IsVisible(false);
        EXPECT_FLOAT_EQ(item->Space(), c.space) << c.json << " hidden";
    }
    struct Bool {
        nlohmann::ordered_json value;
        bool read;
    };
    // Text counts as true when it spells "true" in either case shown, so "yes" is false. Numbers
    // are true when not zero, as 2 is; null and an array are false.
    for (auto& c : std::vector<Bool>{{"TRUE", true},
                                     {"true", true},
                                     {"False", false},
                                     {"yes", false},
                                     {true, true},
                                     {0, false},
                                     {2, true},
                                     {nullptr, false},
                                     {nlohmann::ordered_json::array(), false}})
        EXPECT_EQ(MenuControllerBase::GetBool({{"local", c.value}}, "local"), c.read) << c.value.dump();
    // A missing key reads as false and does not raise.
    EXPECT_FALSE(MenuControllerBase::GetBool({{"other", true}}, "local"));

    std::vector<Morvane::Apps::AppInfo> apps(2);
    apps[0].Name = "first";
    apps[0].Title = "APP_FIRST";
    apps[1].Name = "second";
    // The lookup captures `apps` by reference, so it is usable only during this test. It takes
    // indices from zero and answers with no value outside the range.
    controller->Catalog([&apps](int index) -> std::optional<Morvane::Apps::AppInfo> {
        if (index < 0 || index >= static_cast<int>(apps.size())) return std::nullopt;
        return apps[static_cast<std::size_t>(index)];
    });
    struct Index {
        nlohmann::ordered_json index;
        const char* app; // nullptr: no item
    };
    // The index in the JSON counts from one and has to be text: "1" is apps[0], "2" is apps[1],
    // and "3" is past the end. The number 1 makes no item, although the text "1" does.
    for (auto& c : std::vector<Index>{{"1", "first"},
                                      {"2", "second"},
                                      {"0", nullptr},
                                      {"-1", nullptr},
                                      {"one", nullptr},
                                      {"3", nullptr},
                                      {1, nullptr}}) {
        auto item = controller->CreateItem({{"type", "appItem"}, {"index", c.index}});
        auto* app = dynamic_cast<AppMenuItem*>(item.get());
        if (!c.app) {
            EXPECT_EQ(item, nullptr) << c.index.dump();
            continue;
        }
        ASSERT_NE(app, nullptr) << c.index.dump();
        EXPECT_EQ(app->App().Name, c.app);
    }
}

TEST_F(MenuControllerBaseTest, StringArraysKeepOrderAndBlankTheNonTexts) {
    // The entry 2 is not text and becomes an empty string, so "c" keeps its place as the third
    // element.
    EXPECT_EQ(MenuControllerBase::GetStringArray(nlohmann::ordered_json::parse(R"({"items": ["a", 2, "c"]})"), "items"),
              (std::vector<std::string>{"a", "", "c"}));
    // A value that is not an array and a missing key both raise, in contrast to GetBool, which
    // falls back to a default.
    EXPECT_THROW(MenuControllerBase::GetStringArray({{"items", "a"}}, "items"), std::logic_error);
    EXPECT_THROW(MenuControllerBase::GetStringArray({{"other", 1}}, "items"), std::logic_error);
}

TEST_F(MenuControllerBaseTest, ListsAreReadInFileOrderAndMalformedListsMakeNoPage) {
    auto description = JsonMenuDescription::FromText(R"({
        "MENU": [{"name": "", "items": [{"type": "item", "text": "A"}, {"type": "unknown"}, {"type": "empty"}]},
                 {"name": "SECOND", "items": []}],
        "NoName": [{"items": []}],
        "NoItems": [{"name": "X"}],
        "NotObject": [{"name": "X", "items": [3]}],
        "NestedWithoutItems": [{"name": "X", "items": [{"type": "nestedList", "name": "Choice"}]}]
    })",
                                                     "test");
    // The page is read through the fixture's controller and builder, with `list` as the parent of
    // the cells.
    auto page = ListDescriptionReader::Read(description, "MENU", *controller, *builder(), list);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SectionsCount(), 2);
    EXPECT_EQ(page->Name(), "MENU");
    EXPECT_EQ(page->Sections(0)->Name(), "");
    // Three entries were given. The one with the unknown type is left out and the other two close
    // up, so "empty" is at index 1.
    ASSERT_EQ(page->Sections(0)->ItemsCount(), 2);
    // A simple item takes its name from its text; the spacer below has none and is called "Empty".
    EXPECT_EQ(page->Sections(0)->Items(0)->Name(), "A");
    EXPECT_EQ(page->Sections(0)->Items(1)->Name(), "Empty");
    // Items are initialised at once, their cells hidden under the list.
    auto* cell = page->Sections(0)->Items(0)->Control();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->sceneObject()->activeSelf());
    EXPECT_EQ(cell->sceneObject()->transform()->parent(), list->transform());
    EXPECT_EQ(page->Sections(1)->Name(), "SECOND");
    // Leaving out an unknown type is not logged as an error.
    EXPECT_EQ(Errors(logs), 0u);

    // Each of these lists breaks one rule: a section without a name, a section without items, an
    // item that is no object, a nested list without items, and a list that is not there. One bad
    // part is enough to give up the whole page.
    for (const char* name : {"NoName", "NoItems", "NotObject", "NestedWithoutItems", "Absent"}) {
        // A new capture in each round keeps the count of one error separate for each list.
        TestSupport::LogCapture one;
        EXPECT_EQ(ListDescriptionReader::Read(description, name, *controller, *builder(), list), nullptr) << name;
        ASSERT_EQ(Errors(one), 1u) << name;
        EXPECT_EQ(one.CountStartingWith("NewMenuList.Init: "), 1u) << name;
    }
}

TEST_F(MenuControllerBaseTest, ABrokenDescriptionOpensNoPageWithOneLogLine) {
    // The first text is cut off in the middle; the other two are valid JSON whose root is an array
    // or a string. In all three cases the description holds no object.
    for (const char* text : {"{\"MENU\": [", "[1, 2]", "\"MENU\""}) {
        TestSupport::LogCapture one;
        auto description = JsonMenuDescription::FromText(std::string(text), "menu.json");
        EXPECT_EQ(description.DJson(), nullptr);
        EXPECT_EQ(ListDescriptionReader::Read(description, "MENU", *controller, *builder(), list), nullptr);
        // The count covers both parsing and reading, so asking for a page from a description that
        // has already failed adds no second error.
        EXPECT_EQ(Errors(one), 1u) << text;
    }
    TestSupport::LogCapture missing;
    // A file that cannot be opened also leaves the description empty, and is reported under its
    // own log prefix.
    JsonMenuDescription absent("/nonexistent/menu.json");
    EXPECT_EQ(absent.DJson(), nullptr);
    EXPECT_EQ(missing.CountStartingWith("JsonMenuDescription.Read: "), 1u);
}

TEST_F(MenuControllerBaseTest, TheBuilderCopiesCachedTemplatesAndLoadsDisabledVariants) {
    // The cache queries are on the concrete builder, while the fixture hands out the interface.
    auto* menuBuilder = static_cast<MenuBuilder*>(builder());
    // Both paths are in the cache before this test has asked for any control.
    EXPECT_TRUE(menuBuilder->IsCached("Templates/Interface/Switcher"));
    EXPECT_TRUE(menuBuilder->IsCached("Templates/Interface/ListItem"));
    // The cached originals sit under an inactive root. The copies must still come out active in
    // the hierarchy, which is checked below on the first one.
    EXPECT_FALSE(menuBuilder->CacheRoot()->activeSelf());
    auto* a = builder()->CreateWithFullPath<Switcher>("Templates/Interface/Switcher", list, true);
    auto* b = builder()->CreateWithFullPath<Switcher>("Templates/Interface/Switcher", list, true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Switching one copy on must not reach the other, so the two share no state.
    a->SetOn(true, false);
    EXPECT_FALSE(b->GetOn());
    EXPECT_TRUE(a->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(a->MouseControl());

    // With the last argument false, the builder takes the template whose name ends in "Disabled".
    auto* disabled = builder()->Create<Switcher>("Switcher", nullptr, false);
    ASSERT_NE(disabled, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(disabled->sceneObject()->name().rfind("SwitcherDisabled(Clone)", 0), 0u);
    // The fixture's template switches MouseControl on for both variants, so the false seen here is
    // set by the builder.
    EXPECT_FALSE(disabled->MouseControl());
    // An unknown template gives null and does not raise.
    EXPECT_EQ(builder()->Create<Switcher>("NoSuchThing", nullptr, true), nullptr);
}

} // namespace
