// Templates name the toolkit's controls; the registry must build them with
// their fields, inherited ones included.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/EngineTestUtil.h"

#include <functional>

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertAnimation.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/AlertTypes.h"
#include "common/Interface/Blur/BlurManager.h"
#include "common/Interface/Controls/AnimatedDynamicButton.h"
#include "common/Interface/Controls/AnimatedTabControl.h"
#include "common/Interface/Controls/ButtonHint.h"
#include "common/Interface/Controls/ButtonHintsScript.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/DynamicButton.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/GalleryPicture.h"
#include "common/Interface/Controls/Grid.h"
#include "common/Interface/Controls/GridControl.h"
#include "common/Interface/Controls/HrefButton.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/PanelMenuFade.h"
#include "common/Interface/Controls/PortionsControl.h"
#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/ScrollView.h"
#include "common/Interface/Controls/SimpleGridControl.h"
#include "common/Interface/Controls/SimpleWaitWheel.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/Controls/WebView/WebView.h"
#include "common/Interface/Controls/WebView/WebViewTypes.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Panel.h"
#include "common/Interface/PanelManager.h"
#include "common/Interface/ScalingPanel.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"
#include "platform/Text/Font.h"

namespace {

using namespace Morvane::Interface;
using Engine::Json;

// Registers the component types and then builds nodes from JSON templates, reading the values back
// from the finished controls. Panel supplies one template with a parent and four children, whose
// anchor the caller chooses; the later tests write their own templates, one per kind or one with
// references between nodes.
class InterfaceTypesTest : public TestSupport::InterfaceTest {
protected:
    // Controls, alerts and web views have separate registrations, and a template can name a type
    // only after its own has run. The fixture is built anew for each test, so Register has to bear
    // being called several times in one process.
    InterfaceTypesTest() {
        InterfaceTypes::Register();
        Alerts::AlertTypes::Register();
        WebViewTypes::Register();
    }

    // The anchor comes in as raw JSON, so the same template serves for valid anchors and for ones
    // that must be refused. Inside this class the name Panel means this function and hides the
    // control type of that name.
    static std::shared_ptr<const Engine::Template> Panel(Json anchor) {
        // The parent names its type in full, "Morvane.Interface.Sprite9", while the children use
        // short names, so both spellings are looked up. The fields mix numbers, pairs, strings,
        // flags and a list, to pass through the different conversions.
        Json panel = {
            {"name", "Panel"},
            {"components",
             {{{"type", "Morvane.Interface.Sprite9"},
               {"fields",
                {{"Anchor", anchor},
                 {"DesignSize", {120, 40}},
                 {"BorderMin", {5, 6}},
                 {"colorTag", "PanelTint"},
                 {"uv_size", {64, 64}},
                 {"uv_width", 32},
                 {"BorderLeft", 10},
                 {"mouseControl", true}}}}}},
            {"children",
             {{{"name", "Title"},
               {"components",
                {{{"type", "SpriteText"},
                  {"fields",
                   {{"_text", "North"},
                    {"characterSize", 14},
                    {"_minCharacterSize", 10},
                    {"multiline", true},
                    {"horizontalAlignment", 1},
                    {"characterSizeTag", "Title"},
                    {"font", "default"}}}}}}},
              {{"name", "Check"}, {"components", {{{"type", "CheckBox"}, {"fields", {{"_moveSensitivity", 30}}}}}}},
              {{"name", "Parts"},
               {"components", {{{"type", "PortionsControl"}, {"fields", {{"_portions", {0.25, 60, 0.5}}}}}}}},
              {{"name", "Clip"},
               {"components", {{{"type", "ClippingPanel"}, {"fields", {{"layerName", "List"}, {"depth", 60}}}}}}}}}};
        return Engine::Template::FromJson("test", panel);
    }
};

TEST_F(InterfaceTypesTest, ATemplateBuildsControlsWithTheirOwnAndInheritedFields) {
    // An anchor entry may be a name or a number; this pair has one of each.
    Engine::SceneObject* o = Engine::Instantiate(Panel({"BOTH_SIDE", 1}));
    ASSERT_NE(o, nullptr);
    auto* panel = o->GetComponent<Sprite9>();
    ASSERT_NE(panel, nullptr);
    // The name "BOTH_SIDE" and the number 1 end as plain integers, the second being MAX_SIDE.
    // Anchor, DesignSize and BorderMin come from Control, so they also prove that inherited fields
    // are found from the Sprite9 entry.
    EXPECT_EQ(panel->Anchor, (std::array<int, 2>{Control::BOTH_SIDE, Control::MAX_SIDE}));
    EXPECT_EQ(panel->DesignSize, Engine::Vector2(120, 40));
    EXPECT_EQ(panel->BorderMin, Engine::Vector2(5, 6));
    EXPECT_EQ(panel->colorTag, "PanelTint");
    EXPECT_EQ(panel->uv_size, Engine::Vector2(64, 64));
    EXPECT_EQ(panel->uv_width, 32);
    EXPECT_EQ(panel->BorderLeft, 10);
    // The key "mouseControl" is lower case and is read back through the accessor MouseControl().
    EXPECT_TRUE(panel->MouseControl());

    auto* title = o->Find("Title")->GetComponent<SpriteText>();
    ASSERT_NE(title, nullptr);
    // "_text" and "characterSize" are read back through Text() and BaseCharacterSize(), so the
    // check covers what the label reports and not only a stored member.
    EXPECT_EQ(title->Text(), "North");
    EXPECT_EQ(title->BaseCharacterSize(), 14);
    EXPECT_EQ(title->_minCharacterSize, 10);
    EXPECT_TRUE(title->multiline);
    // The template holds the number 1 and the control an enum value, so this pins the numbering:
    // reordering the enum would change existing templates.
    EXPECT_EQ(title->horizontalAlignment, SpriteText::HorizontalAlignment::Center);
    EXPECT_EQ(title->characterSizeTag(), "Title");
    // The font is given by name and must end as the shared default font object; the comparison is
    // between fonts, not names.
    EXPECT_EQ(title->font.font, Engine::Font::Default());

    auto* check = o->Find("Check")->GetComponent<CheckBox>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->MoveSensitivity(), 30);
    // Whole and fractional numbers may stand in one list: 60 arrives as 60.0 and 0.25 keeps its
    // fraction.
    EXPECT_EQ(o->Find("Parts")->GetComponent<PortionsControl>()->_portions, (std::vector<float>{0.25f, 60, 0.5f}));
    auto* clip = o->Find("Clip")->GetComponent<ClippingPanel>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->depth, 60);
}

TEST_F(InterfaceTypesTest, AnAnchorOutsideTheFiveKindsIsRefusedWithALogLine) {
    // The bad values are a number above the range, one below it, an unknown name and a list with a
    // single entry. In the first three the second entry, 3, is a valid kind, so one wrong half is
    // enough to refuse the pair.
    for (Json bad : {Json{5, 3}, Json{-1, 3}, Json{"SIDEWAYS", 3}, Json{3}}) {
        // Made inside the loop, so each bad value must produce its own log line and cannot pass on
        // that of an earlier one.
        LogCapture log;
        Engine::SceneObject* o = Engine::Instantiate(Panel(bad));
        // A refused field does not stop the build: the node and its other fields are still made.
        ASSERT_NE(o, nullptr) << bad.dump();
        // The default anchors stay.
        EXPECT_EQ(o->GetComponent<Sprite9>()->Anchor, (std::array<int, 2>{Control::CENTER, Control::CENTER}))
            << bad.dump();
        bool named = false;
        // The message must contain the field's name, so that whoever edits a template can find the
        // wrong entry.
        for (auto& l : log.errors) named = named || l.find("Anchor") != std::string::npos;
        EXPECT_TRUE(named) << bad.dump();
    }
}

TEST_F(InterfaceTypesTest, ShortNamesFindEveryControlOfTheToolkit) {
    // The list is kept by hand: a new control is covered only once its short name is added here.
    // Names of types that do not derive from Control do not belong in it, as the cast below would
    // fail for them.
    for (const char* name : {"Control",
                             "Colored",
                             "Sprite",
                             "Sprite9",
                             "SpriteRepeat",
                             "MaskedSprite",
                             "Button",
                             "ButtonDisabled",
                             "CheckBox",
                             "Switcher",
                             "BridgeControl",
                             "ClippingPanel",
                             "PortionsControl",
                             "ProportionFitter",
                             "SafeZoneControl",
                             "CurveRoll",
                             "SpriteText",
                             "ScrollingText",
                             "TextButton",
                             "TwoButtonsContainer",
                             "CroppedSprite",
                             "CrossedText",
                             "Bubble",
                             "FadeClippingPanel",
                             "Slider",
                             "RangeSlider",
                             "Spinner",
                             "TabControl",
                             "AnimatedTabControl",
                             "EditText",
                             "TextDrum",
                             "DrumTimePicker",
                             "TimePickView",
                             "ListControl",
                             "ScrollView",
                             "GridControl",
                             "SimpleGridControl",
                             "Grid",
                             "GridRow",
                             "ListItem",
                             "ListItemNested",
                             "LoadMoreListItem",
                             "GalleryPicture",
                             "DynamicButton",
                             "AnimatedDynamicButton",
                             "HrefButton",
                             "SimpleWaitWheel",
                             "ButtonHintsScript",
                             "ButtonHint",
                             "ScalingPanel",
                             "NavigationBar",
                             "Alert",
                             "WebView"}) {
        const Engine::ComponentTypeInfo* info = Engine::ComponentRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        // The component is made alone, without a node, and dropped at the end of the pass, so only
        // the factory is tested here and not the filling of fields.
        auto made = info->create();
        // The cast checks the real type of the object, so a name registered with the factory of a
        // component that is no control fails even though the lookup worked.
        EXPECT_NE(dynamic_cast<Control*>(made.get()), nullptr) << name;
    }
}

// One control of each of the later kinds, made from a template, with the
// fields its templates set; the check reads them back from the built control.
struct Kind {
    // Also serves as the name of the built node and as the label in failure messages.
    const char* type;
    Json fields;
    // Gets the node rather than the component, as each kind has a different C++ type; the lambda
    // picks its own through Get.
    std::function<void(Engine::SceneObject&)> check;
};

template <class T>
T& Get(Engine::SceneObject& o) {
    // A null result becomes an exception, so the caller's ASSERT_NO_THROW reports the missing
    // component where a plain dereference would crash the whole test program.
    T* c = o.GetComponent<T>();
    if (!c) throw std::runtime_error("no component");
    return *c;
}

TEST_F(InterfaceTypesTest, TemplatesBuildEveryLaterKindWithItsFields) {
    // The text field posts to the dispatcher.
    Morvane::Dispatcher::ResetForTests();
    // Asked for before any control is built, so the text field finds a dispatcher to post to.
    ASSERT_NE(Morvane::Dispatcher::Instance(), nullptr);
    using Engine::SceneObject;
    using Engine::Vector2;
    // Each entry holds a type name, the fields to set and a check of the same values. To cover a
    // new field, add it to both the fields and the lambda: a key that is merely listed is tested
    // for refusal, but not for its value.
    std::vector<Kind> kinds = {
        {"Slider",
         {{"Progress", 0.75}, {"horizontal", false}, {"DesignSize", {200, 20}}},
         [](SceneObject& o) {
             auto& c = Get<Slider>(o);
             // Progress is compared as a double and animationTime further down as a float, each in
             // the precision of its own member.
             EXPECT_DOUBLE_EQ(c.Progress, 0.75);
             EXPECT_FALSE(c.horizontal);
             EXPECT_EQ(c.DesignSize, Vector2(200, 20));
         }},
        {"RangeSlider", {{"horizontal", false}}, [](SceneObject& o) { EXPECT_FALSE(Get<RangeSlider>(o).horizontal); }},
        {"Spinner",
         {{"repeat_pos", 40}, {"back_uv_width", 24}, {"discretization", 0.5}, {"uv_width", 12}},
         [](SceneObject& o) {
             auto& c = Get<Spinner>(o);
             EXPECT_EQ(c.repeat_pos, 40);
             EXPECT_EQ(c.back_uv_width, 24);
             EXPECT_DOUBLE_EQ(c.discretization, 0.5);
             EXPECT_EQ(c.uv_width, 12);
         }},
        {"TabControl",
         {{"Selected", "Stars"}},
         [](SceneObject& o) { EXPECT_EQ(Get<TabControl>(o).Selected, "Stars"); }},
        {"AnimatedTabControl",
         {{"separatorsOn", false}, {"animationTime", 0.5}, {"colorOn", "TabOn"}, {"tags", {"a", "b"}}},
         [](SceneObject& o) {
             auto& c = Get<AnimatedTabControl>(o);
             EXPECT_FALSE(c.separatorsOn);
             EXPECT_FLOAT_EQ(c.animationTime, 0.5f);
             EXPECT_EQ(c.colorOn, "TabOn");
             // A list of strings must keep its order as well as its content.
             EXPECT_EQ(c.tags, (std::vector<std::string>{"a", "b"}));
         }},
        {"EditText",
         {{"textSize", 14}, {"numeric", true}, {"colorTag", "Field"}},
         [](SceneObject& o) {
             // EditText takes a number, a flag and a string in one entry, so a mix-up between the
             // conversions would show here.
             auto& c = Get<EditText>(o);
             EXPECT_FLOAT_EQ(c.textSize, 14);
             EXPECT_TRUE(c.numeric);
             EXPECT_EQ(c.colorTag, "Field");
         }},
        {"TextDrum",
         {{"fontSize", 18}, {"itemHeight", 30}, {"MinIndex", -3}, {"MaxIndex", 9}},
         [](SceneObject& o) {
             // The type sits in the Alerts namespace, yet the template finds it by its short name
             // alone.
             auto& c = Get<Alerts::TextDrum>(o);
             EXPECT_EQ(c.fontSize, 18);
             EXPECT_FLOAT_EQ(c.itemHeight, 30);
             // A negative lower limit must survive the conversion, so the index may not be read as
             // unsigned.
             EXPECT_EQ(c.MinIndex, -3);
             EXPECT_EQ(c.MaxIndex, 9);
         }},
        {"DrumTimePicker", {{"AmPm", true}}, [](SceneObject& o) { EXPECT_TRUE(Get<Alerts::DrumTimePicker>(o).AmPm); }},
        {"ListControl",
         {{"Dimension", 0}, {"floatingHeader", false}, {"minInset", 5}, {"maxInset", 7}},
         [](SceneObject& o) {
             // Zero is a real value for Dimension and must not be taken for a missing field.
             auto& c = Get<ListControl>(o);
             EXPECT_EQ(c.Dimension, 0);
             EXPECT_FALSE(c.floatingHeader);
             EXPECT_FLOAT_EQ(c.minInset, 5);
             EXPECT_FLOAT_EQ(c.maxInset, 7);
         }},
        {"ScrollView",
         {{"scrollFriction", 4}},
         [](SceneObject& o) { EXPECT_FLOAT_EQ(Get<ScrollView>(o).scrollFriction, 4); }},
        {"GridControl",
         {{"height", 80}, {"spaces", 10}, {"alignmentCenter", true}},
         [](SceneObject& o) {
             // This control lives in the namespace Morvane::Noctilo::Grid, while the kind "Grid"
             // further down is the class Grid of Morvane::Interface. The two share a word and
             // nothing else in this table.
             auto& c = Get<Morvane::Noctilo::Grid::GridControl>(o);
             EXPECT_FLOAT_EQ(c.height, 80);
             EXPECT_FLOAT_EQ(c.spaces, 10);
             EXPECT_TRUE(c.alignmentCenter);
         }},
        {"SimpleGridControl",
         {{"height", 60}, {"Dimension", 0}},
         [](SceneObject& o) {
             auto& c = Get<Morvane::Noctilo::Grid::SimpleGridControl>(o);
             EXPECT_FLOAT_EQ(c.height, 60);
             EXPECT_EQ(c.Dimension, 0);
         }},
        {"Grid", {{"_borderOffset", 2}}, [](SceneObject& o) { EXPECT_FLOAT_EQ(Get<Grid>(o)._borderOffset, 2); }},
        {"ListItem",
         {{"_defaultBorder", 12}, {"_floatingItemHeight", true}, {"_moveSensitivity", 20}},
         [](SceneObject& o) {
             auto& c = Get<ListItem>(o);
             EXPECT_FLOAT_EQ(c._defaultBorder, 12);
             EXPECT_TRUE(c._floatingItemHeight);
             // The key "_moveSensitivity" is the one the check box uses in the first test, read
             // back through the same accessor.
             EXPECT_EQ(c.MoveSensitivity(), 20);
         }},
        {"GalleryPicture",
         {{"isThumb", false}, {"imageMode", 1}},
         [](SceneObject& o) {
             auto& c = Get<GalleryPicture>(o);
             EXPECT_FALSE(c.isThumb);
             // The mode is kept as a plain integer here, unlike blurType of the BlurManager entry,
             // which becomes an enum value.
             EXPECT_EQ(c.imageMode, 1);
         }},
        {"DynamicButton",
         {{"InterfaceAnimationSpeed", 3}},
         [](SceneObject& o) { EXPECT_FLOAT_EQ(Get<DynamicButton>(o).InterfaceAnimationSpeed, 3); }},
        {"AnimatedDynamicButton",
         {{"_minSize", 40}, {"_maxSize", 90}, {"InterfaceAnimationSpeed", 2}},
         [](SceneObject& o) {
             auto& c = Get<AnimatedDynamicButton>(o);
             EXPECT_FLOAT_EQ(c._minSize, 40);
             EXPECT_FLOAT_EQ(c._maxSize, 90);
             // The same key is tested with 3 on DynamicButton and with 2 here, so a value left
             // over from the other kind would be noticed.
             EXPECT_FLOAT_EQ(c.InterfaceAnimationSpeed, 2);
         }},
        {"HrefButton", {{"hrefIndex", 3}}, [](SceneObject& o) { EXPECT_EQ(Get<HrefButton>(o).hrefIndex, 3); }},
        {"SimpleWaitWheel",
         {{"Speed", 2.5}},
         [](SceneObject& o) { EXPECT_FLOAT_EQ(Get<SimpleWaitWheel>(o).Speed, 2.5f); }},
        {"ButtonHintsScript",
         {{"MaxTextWidht", 150}, {"backgroundBorder", 8}},
         [](SceneObject& o) {
             auto& c = Get<Morvane::Noctilo::ButtonHintsScript>(o);
             // The key is spelled "MaxTextWidht" in the template and in the member alike. It has
             // to match letter for letter, so correcting one side alone would make the field
             // unknown.
             EXPECT_FLOAT_EQ(c.MaxTextWidht, 150);
             EXPECT_EQ(c.backgroundBorder, 8);
         }},
        {"TimePickView",
         {{"_drumMode", 2}},
         [](SceneObject& o) { EXPECT_EQ(Get<TimePickView>(o)._drumMode, TimePickView::Time); }},
        {"PanelMenuFade",
         {{"begLimit", 30}},
         [](SceneObject& o) { EXPECT_FLOAT_EQ(Get<PanelMenuFade>(o).begLimit, 30); }},
        {"Panel",
         {{"_openingTime", 0.5}, {"panelTag", "Menu"}},
         [](SceneObject& o) {
             // The full name is needed: within this test the bare word Panel finds the fixture's
             // static function before the control type.
             auto& c = Get<Morvane::Interface::Panel>(o);
             EXPECT_FLOAT_EQ(c._openingTime, 0.5f);
             EXPECT_EQ(c.panelTag, "Menu");
         }},
        {"NavigationBar",
         {{"leftSpace", 6}, {"centerMinBorder", 40}, {"isCenterText", true}},
         [](SceneObject& o) {
             auto& c = Get<NavigationBar>(o);
             EXPECT_FLOAT_EQ(c.leftSpace, 6);
             EXPECT_FLOAT_EQ(c.centerMinBorder, 40);
             EXPECT_TRUE(c.isCenterText);
         }},
        {"Alert",
         {{"type", "Ok"}, {"ReportBack", true}, {"noTitleBorder", 14}, {"_openingTime", 0.3}},
         [](SceneObject& o) {
             auto& c = Get<Alerts::Alert>(o);
             // This "type" is a field of the alert itself. It stands inside "fields" and does not
             // clash with the "type" beside it that chooses the component.
             EXPECT_EQ(c.type, "Ok");
             EXPECT_TRUE(c.ReportBack);
             EXPECT_FLOAT_EQ(c.noTitleBorder, 14);
             // 0.3 has no exact binary form. The JSON number is a double and is narrowed to float,
             // so the expected value is written as 0.3f and not as 0.3.
             EXPECT_FLOAT_EQ(c._openingTime, 0.3f);
         }},
        {"AlertAnimation",
         {{"_startSizeWidth", 24}, {"_startSizeHeight", 16}},
         [](SceneObject& o) {
             // AlertAnimation is built alone here, without an alert or a box; its references are
             // the subject of the last test.
             auto& c = Get<Alerts::AlertAnimation>(o);
             EXPECT_FLOAT_EQ(c._startSizeWidth, 24);
             EXPECT_FLOAT_EQ(c._startSizeHeight, 16);
         }},
        {"BlurManager",
         {{"blurIterations", 5}, {"downsample", 4}, {"blurType", 2}},
         [](SceneObject& o) {
             auto& c = Get<BlurManager>(o);
             EXPECT_EQ(c.blurIterations, 5);
             EXPECT_EQ(c.downsample, 4);
             // The number 2 must become SimpleBlur, so the enum's numbering is part of the
             // template format.
             EXPECT_EQ(c.blurType, BlurManager::BlurType::SimpleBlur);
         }},
        {"WebView", {{"isTMP", true}}, [](SceneObject& o) { EXPECT_TRUE(Get<WebView>(o).isTMP); }},
    };
    for (auto& k : kinds) {
        // Puts the type name into every failure of this pass, as the expectations inside the
        // lambdas do not say which kind they belong to.
        SCOPED_TRACE(k.type);
        // A new capture for each kind, so the search below sees only the errors from building and
        // checking this one.
        LogCapture log;
        // Wraps the entry into the smallest template that can be built: one node with one
        // component and no children.
        Json item = {{"name", k.type}, {"components", {{{"type", k.type}, {"fields", k.fields}}}}};
        Engine::SceneObject* o = Engine::Instantiate(Engine::Template::FromJson("test", item));
        ASSERT_NE(o, nullptr);
        // Get throws if the component is missing; this turns the exception into a failure that
        // ends the test, before the log is searched.
        ASSERT_NO_THROW(k.check(*o));
        // Building may log about missing parts; no field may be refused.
        for (auto& l : log.errors)
            for (auto& [field, value] : k.fields.items()) EXPECT_EQ(l.find(field), std::string::npos) << l;
        // Destroyed at once instead of being left for the player, so the next kind is built into a
        // scene without this one.
        Engine::Object::DestroyImmediate(o);
    }
    // Takes away the dispatcher made above, so later tests do not inherit it or what the text
    // field has posted.
    Morvane::Dispatcher::ResetForTests();
}

// Fields that refer to other objects of the template are resolved on the built copy.
TEST_F(InterfaceTypesTest, AnAlertAndItsAnimationFindTheirPartsByReference) {
    // A reference is an object with the key "ref" and a path below the node that carries the
    // component. The paths name children listed later in the template, so they can be resolved
    // only once the whole tree stands. The extra pair of braces around the reference in
    // "_boxAlertContent" makes it a list with one entry.
    Json alert = {{"name", "Alert"},
                  {"components",
                   {{{"type", "Morvane.Interface.Alerts.Alert"},
                     {"fields", {{"buttonOk", {{"ref", "Box/Ok"}}}, {"alertTitle", {{"ref", "Box/Title"}}}}}},
                    {{"type", "AlertAnimation"},
                     {"fields", {{"_box", {{"ref", "Box"}}}, {"_boxAlertContent", {{{"ref", "Box/Title"}}}}}}}}},
                  {"children",
                   {{{"name", "Box"},
                     {"components", {{{"type", "Control"}}}},
                     {"children",
                      {{{"name", "Ok"}, {"components", {{{"type", "Button"}}}}},
                       {{"name", "Title"}, {"components", {{{"type", "SpriteText"}}}}}}}}}}};
    Engine::SceneObject* o = Engine::Instantiate(Engine::Template::FromJson("test", alert));
    ASSERT_NE(o, nullptr);
    // Looked up in the built tree, so the comparisons below are between addresses: a reference
    // left on some other copy of the node would fail even with equal names and fields.
    Engine::SceneObject* box = o->Find("Box");
    ASSERT_NE(box, nullptr);
    auto* a = o->GetComponent<Alerts::Alert>();
    ASSERT_NE(a, nullptr);
    // The path leads to a node, but the field holds a component: the Button is picked on that node
    // because buttonOk asks for one.
    EXPECT_EQ(a->buttonOk.get(), box->Find("Ok")->GetComponent<Button>());
    EXPECT_EQ(a->alertTitle.get(), box->Find("Title")->GetComponent<SpriteText>());
    auto* anim = o->GetComponent<Alerts::AlertAnimation>();
    ASSERT_NE(anim, nullptr);
    // Box carries a plain Control, so here the requested type and the real type are the same.
    EXPECT_EQ(anim->_box.get(), box->GetComponent<Control>());
    // Checked with ASSERT, as reading entry 0 of an empty list in the next line would be
    // undefined.
    ASSERT_EQ(anim->_boxAlertContent.size(), 1u);
    // "Box/Title" is also the target of alertTitle. There it is held as SpriteText and here as
    // Control, its base class, so one path serves fields of different types as long as the
    // component on the node fits.
    EXPECT_EQ(anim->_boxAlertContent[0].get(), box->Find("Title")->GetComponent<Control>());
}

} // namespace
