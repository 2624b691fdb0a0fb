/*
 * Drives a tick scale and a mode strip frame by frame and checks their layout, colours, selection
 * events and animation. The fixture resets the shared dispatcher and styles, registers the
 * component types and creates the root under which MakeScale() and MakeStrip() build a control
 * from inline templates. Tests then call touch handlers or setters directly, advance time with
 * Seconds() and read back offsets, indices and the selections collected in events and modes. On
 * the scale two values lie 60 points apart, so at rest the offset is the selected index times 60.
 */
#include "../../../common/Interface/InterfaceFixture.h"

#include <string>
#include <vector>

#include "app/Interface/PhotoView/PhotoModeControl.h"
#include "app/Interface/PhotoView/PhotoParamControl.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Styles.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::PhotoModeControl;
using Morvane::Noctilo::PhotoParamControl;
using Json = nlohmann::json;
using Mode = PhotoModeControl::Mode;

// These match grey and gold in the style text below: 255, 204, 51 over 255 give 1, 0.8, 0.2.
// Change both places together.
const Engine::Color kItem(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1), kSelected(1, 0.8f, 0.2f, 1);

bool Near(Engine::Color a, Engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

class PhotoControls : public TestSupport::InterfaceTest {
protected:
    PhotoControls() {
        Engine::Screen::SetSize(400, 400);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        // The types must be registered before a template is used, because the templates name their
        // components by strings such as SpriteText.
        Morvane::Interface::InterfaceTypes::Register();
        PhotoParamControl::RegisterComponentType();
        PhotoModeControl::RegisterComponentTypes();
        Morvane::Interface::Styles::ResetForTests();
        Morvane::Interface::Styles::Instance().LoadText(
            R"({"colors": {"grey": [128, 128, 128, 255], "gold": [255, 204, 51, 255]},
            "alpha": {}, "fontSizes": {},
            "modes": {"normal": {"PhotoControlColor": "grey", "PhotoControlSelectedColor": "gold"}}})");
        // The two control colours are listed under the mode "normal", so this tag is selected once
        // the text is loaded.
        Morvane::Interface::Styles::Instance().CurrentModeTag("normal");
        root = Root();
    }
    ~PhotoControls() override {
        Morvane::Interface::Styles::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
    }

    // A 300 x 40 point scale of 16 values with a 2-point tick and a 20-point label.
    PhotoParamControl* MakeScale(int names = 16) {
        auto* s = Make<PhotoParamControl>("Iso", root->sceneObject(), {300, 40}, true);
        s->_lineTemplate = Engine::Template::FromJson(
            "tick",
            Json{{"name", "Tick"},
                 {"components", {{{"type", "Morvane.Interface.Sprite"}, {"fields", {{"DesignSize", {2, 4}}}}}}}});
        s->_labelTemplate = Engine::Template::FromJson(
            "label", Json{{"name", "Label"},
                          {"components", {{{"type", "SpriteText"}, {"fields", {{"DesignSize", {20, 10}}}}}}}});
        s->sceneObject()->SetActive(true);
        std::vector<std::string> v;
        for (int i = 0; i < names; ++i) v.push_back("v" + std::to_string(i));
        s->SetValueNames(v);
        // Subscribed after the names are set, so events holds just the changes a test causes.
        s->SelectedValueIndexChanged.Subscribe([this](PhotoParamControl*, int i) { events.push_back(i); });
        Frame();
        return s;
    }
    // The item's _text field refers to its child "Text". That child's 4-point borders left and
    // right explain the minimum item width of 8 in the strip test.
    PhotoModeControl* MakeStrip() {
        auto* m = Make<PhotoModeControl>("Modes", root->sceneObject(), {300, 30}, true);
        m->_itemTemplate = Engine::Template::FromJson(
            "item",
            Json{{"name", "Item"},
                 {"components",
                  {{{"type", "Morvane.Noctilo.PhotoModeItem"},
                    {"fields", {{"DesignSize", {10, 30}}, {"_text", {{"ref", "Text"}}}}}}}},
                 {"children",
                  {{{"name", "Text"},
                    {"components",
                     {{{"type", "SpriteText"},
                       {"fields", {{"DesignSize", {10, 30}}, {"BorderMin", {4, 0}}, {"BorderMax", {4, 0}}}}}}}}}}});
        m->sceneObject()->SetActive(true);
        m->SelectedModeChanged.Subscribe([this](PhotoModeControl*, Mode mode) { modes.push_back(mode); });
        Frame();
        return m;
    }
    // Runs frames of dt until s seconds have passed. The 1e-9 margin keeps rounding in the
    // repeated additions from causing an extra frame: Seconds(0.25) is five frames of 0.05.
    void Seconds(double s, double dt = 0.05) {
        for (double t = 0; t < s - 1e-9; t += dt) Frame(dt);
    }

    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    std::vector<int> events;
    std::vector<Mode> modes;
};

TEST_F(PhotoControls, TheCombReachesOneStepPastEachEdgeWithLongMediumAndShortTicks) {
    auto* s = MakeScale();
    // Ten ticks of 6 points make one step of 60. The comb reaches 150 + 60 = 210 points left of
    // the centre, which is 35 ticks; with tick 0 and 36 on the right that makes 72.
    EXPECT_EQ(s->LongLineStride(), 60);
    EXPECT_TRUE(s->HasMediumLines());
    EXPECT_EQ(s->ShiftedCenter(300, 40), 150);
    // Ticks i = -35 ... 36 around the centre at 150 points.
    ASSERT_EQ(s->Lines().size(), 72u);
    EXPECT_EQ(s->ZeroLineIndex(), 35);
    ASSERT_EQ(s->Labels().size(), 7u); // i = -30, -20, -10, 0, 10, 20, 30
    EXPECT_EQ(s->ZeroLabelIndex(), 3);
    struct Tick {
        int i;
        float height, top;
    };
    // The samples cover multiples of ten (8 high), odd multiples of five (6) and a tick between
    // (4). The top border is (8 - height) / 2, which centres the shorter ticks on the long ones.
    for (const Tick t : {Tick{0, 8, 0}, Tick{-5, 6, 1}, Tick{-3, 4, 2}, Tick{10, 8, 0}, Tick{15, 6, 1}}) {
        SCOPED_TRACE(t.i);
        Morvane::Interface::Sprite* line = s->Lines()[static_cast<size_t>(s->ZeroLineIndex() + t.i)];
        EXPECT_FLOAT_EQ(line->DesignSize.y, t.height);
        EXPECT_FLOAT_EQ(line->BorderMax.y, t.top);
        EXPECT_FLOAT_EQ(line->BorderMin.x, 150 + 6 * t.i - 1);
    }
    EXPECT_FLOAT_EQ(s->Labels()[3]->BorderMin.x, 140);
    EXPECT_FLOAT_EQ(s->Labels()[3]->BorderMin.y, 4);
    ASSERT_TRUE(s->CenterLine());
    EXPECT_EQ(s->CenterLine()->sceneObject()->name(), "Center Iso");
    EXPECT_FLOAT_EQ(s->CenterLine()->BorderMin.x, 149);
    EXPECT_FLOAT_EQ(s->CenterLine()->DesignSize.y, 4);
}

TEST_F(PhotoControls, AnOffsetMovesTheCombWithinOneStepAndRelabelsIt) {
    auto* s = MakeScale();
    s->UpdateLayout(90.0f, false); // halfway between values 1 and 2
    // The comb moves by the remainder of the offset, 90 = 1 x 60 + 30, while the whole step goes
    // into the labels.
    EXPECT_FLOAT_EQ(s->Nest()->BorderMin.x, -30);
    // Label k shows value 1 + k - 3. For k = 0 and 1 that is -2 and -1, which have no name, so the
    // text is empty.
    const std::vector<std::string> expected = {"", "", "v0", "v1", "v2", "v3", "v4"};
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(s->Labels()[k]->Text(), expected[k]) << k;
    // Values 1 and 2 are both 30 points from the marker, half a step, so their labels get an equal
    // mix of the two colours.
    const Engine::Color half = kSelected * 0.5f + kItem * 0.5f;
    EXPECT_TRUE(Near(s->Labels()[3]->color, half));
    EXPECT_TRUE(Near(s->Labels()[4]->color, half));
    // Ticks 0..9 of the step: the one 30 points on (j = 5) is under the marker.
    EXPECT_TRUE(Near(s->Lines()[static_cast<size_t>(s->ZeroLineIndex() + 5)]->color, kSelected));
    EXPECT_TRUE(Near(s->Lines()[static_cast<size_t>(s->ZeroLineIndex())]->color, kItem));
    s->UpdateLayout(15 * 60.0f, false); // the last value
    EXPECT_FLOAT_EQ(s->Nest()->BorderMin.x, 0);
    EXPECT_EQ(s->Labels()[3]->Text(), "v15");
    EXPECT_EQ(s->Labels()[4]->Text(), "");
}

TEST_F(PhotoControls, SelectionRequestsOutsideTheNamesOrEqualAreIgnored) {
    auto* s = MakeScale();
    for (int bad : {-1, 16, 0}) s->SetSelectedValueIndex(bad, false);
    EXPECT_TRUE(events.empty());
    s->SetSelectedValueIndex(4, false);
    EXPECT_EQ(events, std::vector<int>{4});
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 240);
    s->SetValueNames({"only"});
    EXPECT_EQ(s->ValuesNames().size(), 16u) << "one name is ignored";
    EXPECT_EQ(s->SelectedValueIndex(), 4);
    s->SetValueNames({"a", "b", "c"});
    EXPECT_EQ(s->SelectedValueIndex(), 0);
    EXPECT_EQ(events, std::vector<int>{4}) << "new names reset without an event";
}

TEST_F(PhotoControls, AnimatedMovesEaseOverHalfASecond) {
    auto* s = MakeScale();
    s->SetSelectedValueIndex(5, true);
    // The half second counts from this frame, not from the request. The next 0.25 s reach t = 0.5,
    // another 0.1 s make 0.7, and the last 0.15 s complete the move.
    Frame(0.05); // records where it starts
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 0);
    Seconds(0.25);
    EXPECT_NEAR(s->CurrentLayoutOffset(), 150, 1e-3); // smoothstep at t = 0.5
    Seconds(0.1);
    // The factor is 1.47 - 0.686 = 0.784, about 235.2 of 300 points, where a linear move would be
    // at 210.
    EXPECT_NEAR(s->CurrentLayoutOffset(), 300 * (3 * 0.49 - 2 * 0.343), 1e-2); // t = 0.7
    Seconds(0.15);
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 300);
    EXPECT_FALSE(s->Animating());
}

TEST_F(PhotoControls, ADragFollowsTheFingerAndASlowReleaseSettlesOnTheNearerValue) {
    auto* s = MakeScale();
    // Moving left raises the offset by the same distance. 250 / 60 is about 4.17, so index 4 is
    // selected, but the offset stays at 250 without snapping.
    s->OnMove({}, {-250, 0}); // ends between values 4 and 5, nearer 4
    EXPECT_EQ(events, std::vector<int>{4});
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 250);
    s->OnMove({}, {-30, 0}); // 280: nearer 5
    EXPECT_EQ(events, (std::vector<int>{4, 5}));
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 280);
    // 2280 / 60 = 38 lies beyond the last index 15. Moving back by 2000 returns to 280.
    s->OnMove({}, {-2000, 0}); // past the end: followed, nothing selected
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 2280);
    EXPECT_EQ(s->SelectedValueIndex(), 5);
    s->OnMove({}, {2000, 0});
    // This slide is too small to step, so the scale eases from 280 to 5 x 60 = 300. The drag had
    // already selected 5, hence no further event.
    s->OnSlide({}, {3, 0}, 0.1f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), 300);
    EXPECT_EQ(events, (std::vector<int>{4, 5}));
}

TEST_F(PhotoControls, AFlingStepsAgainstTheMovementAndStopsAtTheEnds) {
    struct Case {
        int from;
        float dx;
        int to;
    };
    // A movement of -35 adds three steps (3 to 6), 25 takes away two (3 to 1) and -10 changes
    // nothing. From 14, three steps would give 17, so the selection stops at 15.
    for (const Case c : {Case{3, -35, 6}, Case{14, -35, 15}, Case{3, 35, 0}, Case{3, -10, 3}, Case{3, 25, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dx));
        auto* s = MakeScale();
        s->SetSelectedValueIndex(c.from, false);
        s->OnSlide({}, {c.dx, 0}, 0.1f);
        EXPECT_EQ(s->SelectedValueIndex(), c.to);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(s->CurrentLayoutOffset(), c.to * 60.0f);
        Engine::Object::DestroyImmediate(s->sceneObject());
    }
}

TEST_F(PhotoControls, ATapOneStepRightOfTheCentreSelectsTheNextValue) {
    auto* s = MakeScale();
    s->SetSelectedValueIndex(2, false);
    // The control's left edge is at (400 - 300) / 2 = 50 pixels; the centre marker 150 points in.
    s->OnClick({50 + 150 + 60, 200});
    EXPECT_EQ(s->SelectedValueIndex(), 3);
    // Value 3 has to rest under the marker before the next tap is measured. 95 / 60 is about 1.58,
    // which rounds to two steps: 3 - 2 = 1.
    Seconds(0.6);
    s->OnClick({50 + 150 - 95, 200}); // 1.6 steps left of value 3
    EXPECT_EQ(s->SelectedValueIndex(), 1);
}

TEST_F(PhotoControls, AScaleWithoutNamesShowsOnlyItsMarkerAndIgnoresTouches) {
    // With names, this tap would mean one step and this slide three; with an empty list the index
    // stays 0 and no event is raised.
    auto* s = MakeScale(0);
    EXPECT_TRUE(s->Lines().empty());
    s->OnClick({260, 200});
    s->OnSlide({}, {-35, 0}, 0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(s->SelectedValueIndex(), 0);
}

TEST_F(PhotoControls, TheModeStripCentresTheSelectedNameAndFlingsOneStep) {
    auto* m = MakeStrip();
    ASSERT_EQ(m->Items().size(), 5u);
    EXPECT_EQ(m->SelectedMode(), Mode::Auto);
    for (size_t i = 1; i < m->Items().size(); ++i) {
        const auto* a = m->Items()[i - 1];
        EXPECT_GE(a->DesignSize.x, 8.0f);
        EXPECT_FLOAT_EQ(m->Items()[i]->BorderMin.x, a->BorderMin.x + a->DesignSize.x) << i;
    }
    EXPECT_FLOAT_EQ(m->ShownOffset(), m->OffsetOf(Mode::Auto));
    EXPECT_TRUE(Near(m->Items()[1]->Text()->color, kSelected));
    EXPECT_TRUE(Near(m->Items()[0]->Text()->color, kItem));
    EXPECT_TRUE(Near(m->Items()[2]->Text()->color, kItem));

    m->OnSlide({}, {-20, 0}, 0.1f); // to the left: the next mode
    EXPECT_EQ(modes, std::vector<Mode>{Mode::Star});
    Frame(0.05);
    Seconds(0.25);
    EXPECT_NEAR(m->ShownOffset(), (m->OffsetOf(Mode::Auto) + m->OffsetOf(Mode::Star)) / 2, 1e-3); // linear
    Seconds(0.3);
    EXPECT_FLOAT_EQ(m->ShownOffset(), m->OffsetOf(Mode::Star));
    m->OnSlide({}, {5, 0}, 0.1f); // too short
    EXPECT_EQ(m->SelectedMode(), Mode::Star);

    // Manual is the leftmost mode and Land the rightmost, so a fling towards the outside leaves
    // the selection unchanged.
    m->SetSelectedMode(Mode::Manual, false);
    m->OnSlide({}, {20, 0}, 0.1f);
    EXPECT_EQ(m->SelectedMode(), Mode::Manual);
    m->SetSelectedMode(Mode::Land, false);
    m->OnSlide({}, {-20, 0}, 0.1f);
    EXPECT_EQ(m->SelectedMode(), Mode::Land);
    m->SetSelectedMode(Mode::Land, true);
    // One entry per real change: the refused flings and the repeated request for Land add nothing.
    EXPECT_EQ(modes, (std::vector<Mode>{Mode::Star, Mode::Manual, Mode::Land}));

    m->Items()[3]->OnButtonClick.Raise(m->Items()[3]); // a tap on "Moon"
    EXPECT_EQ(m->SelectedMode(), Mode::Moon);
    EXPECT_TRUE(m->IsScrollable());
}

} // namespace
