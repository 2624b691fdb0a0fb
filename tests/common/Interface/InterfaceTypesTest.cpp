// Templates name the toolkit's controls; the registry must build them with
// their fields, inherited ones included.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/EngineTestUtil.h"

#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/PortionsControl.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/InterfaceTypes.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"
#include "platform/Text/Font.h"

namespace {

using namespace Morvane::Interface;
using Engine::Json;

class InterfaceTypesTest : public TestSupport::InterfaceTest {
protected:
    InterfaceTypesTest() { InterfaceTypes::Register(); }

    static std::shared_ptr<const Engine::Template> Panel(Json anchor) {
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
    Engine::SceneObject* o = Engine::Instantiate(Panel({"BOTH_SIDE", 1}));
    ASSERT_NE(o, nullptr);
    auto* panel = o->GetComponent<Sprite9>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Anchor, (std::array<int, 2>{Control::BOTH_SIDE, Control::MAX_SIDE}));
    EXPECT_EQ(panel->DesignSize, Engine::Vector2(120, 40));
    EXPECT_EQ(panel->BorderMin, Engine::Vector2(5, 6));
    EXPECT_EQ(panel->colorTag, "PanelTint");
    EXPECT_EQ(panel->uv_size, Engine::Vector2(64, 64));
    EXPECT_EQ(panel->uv_width, 32);
    EXPECT_EQ(panel->BorderLeft, 10);
    EXPECT_TRUE(panel->MouseControl());

    auto* title = o->Find("Title")->GetComponent<SpriteText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "North");
    EXPECT_EQ(title->BaseCharacterSize(), 14);
    EXPECT_EQ(title->_minCharacterSize, 10);
    EXPECT_TRUE(title->multiline);
    EXPECT_EQ(title->horizontalAlignment, SpriteText::HorizontalAlignment::Center);
    EXPECT_EQ(title->characterSizeTag(), "Title");
    EXPECT_EQ(title->font.font, Engine::Font::Default());

    auto* check = o->Find("Check")->GetComponent<CheckBox>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->MoveSensitivity(), 30);
    EXPECT_EQ(o->Find("Parts")->GetComponent<PortionsControl>()->_portions, (std::vector<float>{0.25f, 60, 0.5f}));
    auto* clip = o->Find("Clip")->GetComponent<ClippingPanel>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->depth, 60);
}

TEST_F(InterfaceTypesTest, AnAnchorOutsideTheFiveKindsIsRefusedWithALogLine) {
    for (Json bad : {Json{5, 3}, Json{-1, 3}, Json{"SIDEWAYS", 3}, Json{3}}) {
        LogCapture log;
        Engine::SceneObject* o = Engine::Instantiate(Panel(bad));
        ASSERT_NE(o, nullptr) << bad.dump();
        // The default anchors stay.
        EXPECT_EQ(o->GetComponent<Sprite9>()->Anchor, (std::array<int, 2>{Control::CENTER, Control::CENTER}))
            << bad.dump();
        bool named = false;
        for (auto& l : log.errors) named = named || l.find("Anchor") != std::string::npos;
        EXPECT_TRUE(named) << bad.dump();
    }
}

TEST_F(InterfaceTypesTest, ShortNamesFindEveryControlOfTheToolkit) {
    for (const char* name :
         {"Control",       "Colored",       "Sprite",          "Sprite9",          "SpriteRepeat",
          "MaskedSprite",  "Button",        "ButtonDisabled",  "CheckBox",         "Switcher",
          "BridgeControl", "ClippingPanel", "PortionsControl", "ProportionFitter", "SafeZoneControl",
          "CurveRoll",     "SpriteText",    "ScrollingText",   "TextButton",       "TwoButtonsContainer",
          "CroppedSprite", "CrossedText",   "Bubble",          "FadeClippingPanel"}) {
        const Engine::ComponentTypeInfo* info = Engine::ComponentRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        auto made = info->create();
        EXPECT_NE(dynamic_cast<Control*>(made.get()), nullptr) << name;
    }
}

} // namespace
