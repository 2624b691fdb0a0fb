// The event row of a day, measured by the fixed-advance measurer (every
// character half the character size wide) over day data of the test's making.
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <string>
#include <vector>

#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Interface/Styles.h"
#include "tests/app/Interface/VuvOvedPanel/FakeVuvOvedProvider.h"
#include "tests/platform/EngineTestUtil.h"

namespace {

using Morvane::Interface::FixedAdvanceMeasurer;
using Morvane::Interface::SpriteText;
using Morvane::Interface::Styles;
using Morvane::Noctilo::VuvOved::VuvOvedAppearanceControl;
using Morvane::Noctilo::VuvOved::VuvOvedAppearancesControl;
using Morvane::Noctilo::VuvOved::VuvOvedAppearanceType;
using Morvane::Noctilo::VuvOved::VuvOvedDayInfo;
using Morvane::Noctilo::VuvOved::VuvOvedDayType;

// Julian days begin at noon, so a UTC midnight ends in .5. kDay + 0.25 is therefore 06:00, kDay +
// 0.5 noon and kDay + 0.75 18:00.
constexpr double kDay = 2461119.5; // 2026-03-20 0h UTC

// Builds a row of three cells by hand instead of from a template, so every border, width and text
// size used in the expected numbers is visible in SetUp.
class VuvOvedAppearances : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        Styles::ResetForTests();
        // The cells below carry only the tag "vuvOved", while the colour is registered under
        // "vuvOvedMoon". The tests expect this colour on the texts, so renaming either tag breaks
        // them.
        Styles::Instance().LoadText(
            R"({"colors": {"moon": [255, 0, 128, 255]}, "fontSizes": {}, "modes": {"normal": {"vuvOvedMoon": "moon"}}})");
        Styles::Instance().CurrentModeTag("normal");
        auto* node = Engine::SceneObject::Create("Appearances", nullptr);
        // The node stays inactive while its cells are made and wired, and is switched on only when
        // the texts and sizes are in place.
        node->SetActive(false);
        row_ = node->AddComponent<VuvOvedAppearancesControl>();
        row_->forcedScale = 1;
        // The two borders differ on purpose of the sums below: swapping or dropping one changes
        // the expected gaps.
        row_->BorderMin.x = 10;
        row_->BorderMax.x = 20;
        row_->_startAlpha = 0.2f;
        for (int i = 0; i < 3; ++i) {
            auto* cell = Engine::SceneObject::Create("Appearance" + std::to_string(i), node);
            auto* c = cell->AddComponent<VuvOvedAppearanceControl>();
            c->forcedScale = 1;
            c->_colorTag = "vuvOved";
            // Width and text size are paired ends of a linear range. A row 600 wide gives 20 +
            // (600 - 300) / (900 - 300) x 20 = 30.
            c->_width = {300, 900};
            c->_textSize = {20, 40};
            c->_title = Text("Title", cell);
            c->_time = Text("Time", cell);
            c->_azm = Text("Azm", cell);
            // Both lists hold the same cells in the same order. The row fills them from the front,
            // so cells_[0] is the first event.
            row_->_vuvOvedAppearanceControls.emplace_back(c);
            cells_.push_back(c);
        }
        node->SetActive(true);
    }
    // Styles is one shared instance, so the test palette is dropped here before another test can
    // read it.
    void TearDown() override { Styles::ResetForTests(); }
    SpriteText* Text(const std::string& name, Engine::SceneObject* parent) {
        auto* t = Make<SpriteText>(name, parent, {0, 30});
        t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        return t;
    }
    // Reads the text's own flag, not its parents', so a text can count as shown inside a hidden
    // cell.
    static bool Shown(const Engine::Ref<SpriteText>& t) { return t->sceneObject()->activeSelf(); }
    static bool Shown(const VuvOvedAppearanceControl* c) { return c->sceneObject()->activeSelf(); }

    TestSupport::FakeVuvOvedProvider provider_;
    VuvOvedAppearancesControl* row_ = nullptr;
    std::vector<VuvOvedAppearanceControl*> cells_;
};

TEST_F(VuvOvedAppearances, APolarNightShowsOneSentenceWithoutTimeOrAzimuth) {
    provider_.day = std::make_shared<VuvOvedDayInfo>(VuvOvedDayType::PolarNight, std::nullopt);
    row_->SetState(nullptr, kDay + 0.5, provider_, false);
    EXPECT_TRUE(Shown(cells_[0]));
    EXPECT_FALSE(Shown(cells_[1]));
    EXPECT_FALSE(Shown(cells_[2]));
    EXPECT_EQ(cells_[0]->_title->Text(), "Polar night: the Sun does not rise");
    EXPECT_FALSE(Shown(cells_[0]->_time));
    EXPECT_FALSE(Shown(cells_[0]->_azm));
    // The sentence is in the object's colour.
    EXPECT_EQ(cells_[0]->_title->color, Engine::Color(1, 0, 128 / 255.0f, 1));
}

// Set, culmination, rise: three cells of one width with equal gaps and half gaps at the ends.
TEST_F(VuvOvedAppearances, AMoonDayShowsThreeEventsSpreadEvenly) {
    // The events fall at 06:00, 12:00 and 18:00:30, already in the order in which the cells are
    // expected to show them.
    provider_.day = std::make_shared<VuvOvedDayInfo>(VuvOvedDayType::Normal,
                                                     std::vector<std::pair<VuvOvedAppearanceType, double>>{
                                                         {VuvOvedAppearanceType::Set, kDay + 0.25},
                                                         {VuvOvedAppearanceType::Max, kDay + 0.5},
                                                         {VuvOvedAppearanceType::Rise, kDay + 0.75 + 30.0 / 86400}});
    row_->SetState(nullptr, kDay + 0.5, provider_, false);
    for (auto* c : cells_) EXPECT_TRUE(Shown(c));
    EXPECT_EQ(cells_[0]->_title->Text(), "\xD4\xBB");                       // the Moon's set
    EXPECT_EQ(cells_[1]->_title->Text(), "\xD5\x86 (\xD4\xA1 38\xC2\xB0)"); // culmination (altitude 38°)
    EXPECT_EQ(cells_[2]->_title->Text(), "\xD4\xBA");                       // the Moon's rise
    EXPECT_TRUE(Shown(cells_[1]->_azm));
    // The tag is the style colour in hex, 255, 0, 128, 255 as ff0080ff, and wraps only the letter.
    // AzmValue gives the figure without the markup.
    EXPECT_EQ(cells_[1]->_azm->Text(), "<color=#ff0080ff>\xD4\xA2</color> 123\xC2\xB0");
    EXPECT_EQ(cells_[1]->AzmValue(), "123\xC2\xB0");
    // The extra 30 seconds keep a tiny rounding error in the day number from turning 18:00 into
    // 17:59.
    EXPECT_NE(cells_[2]->_time->Text().find("18:00"), std::string::npos) << cells_[2]->_time->Text();

    // Width 600 is halfway between 300 and 900: character size 30, so 15 px per character.
    row_->LayoutControl(600);
    float w = 0;
    for (auto* c : cells_) {
        EXPECT_EQ(c->_title->BaseCharacterSize(), 30);
        w = std::max(w, c->DesignSize.x);
    }
    // The widest text is the culmination title (9 characters) or the azimuth markup.
    EXPECT_GT(w, 0);
    for (auto* c : cells_) EXPECT_FLOAT_EQ(c->DesignSize.x, w);
    // Half a gap, two whole gaps and another half make three. Cell positions count from inside the
    // left border, so the first cell stands at gap / 2 and the usable right end is 600 - 10 - 20.
    const float gap = (600 - 3 * w - 10 - 20) / 3;
    EXPECT_FLOAT_EQ(cells_[0]->BorderMin.x, gap / 2);
    EXPECT_FLOAT_EQ(cells_[1]->BorderMin.x - (cells_[0]->BorderMin.x + w), gap);
    EXPECT_FLOAT_EQ(cells_[2]->BorderMin.x - (cells_[1]->BorderMin.x + w), gap);
    EXPECT_NEAR(600 - 10 - 20 - (cells_[2]->BorderMin.x + w), gap / 2, 1e-3);

    // The azimuths fade in with the card: start alpha 0.2, target 1.
    row_->AnimateAlpha(0.5f, true);
    // Halfway the alpha is 0.2 + 0.5 x (1 - 0.2) = 0.6, and 0.6 x 255 = 153 is hex 99. The colour
    // tag has an alpha of its own, so the text must be rewritten along with the control's alpha.
    EXPECT_EQ(cells_[1]->_azm->Text(), "<color=#ff008099>\xD4\xA2</color> 123\xC2\xB0");
    EXPECT_FLOAT_EQ(cells_[1]->_azm->alpha, 0.6f);
    row_->AnimateAlpha(1.0f, false);
    // With false the fade runs the other way, so its end value is the start alpha of 0.2 and the
    // azimuth is still visible.
    EXPECT_FLOAT_EQ(cells_[1]->_azm->alpha, 0.2f);
    // Faded out to nothing the azimuth hides, and it comes back with the next fade in.
    row_->_startAlpha = 0;
    row_->AnimateAlpha(0.0f, true);
    EXPECT_FALSE(Shown(cells_[1]->_azm));
    row_->AnimateAlpha(1.0f, true);
    EXPECT_TRUE(Shown(cells_[1]->_azm));
    EXPECT_FLOAT_EQ(cells_[1]->_azm->alpha, 1);
}

TEST_F(VuvOvedAppearances, TheShortFormHasNoAzimuthAndSurplusEventsAreDropped) {
    std::vector<std::pair<VuvOvedAppearanceType, double>> events;
    for (int i = 0; i < 4; ++i) events.emplace_back(VuvOvedAppearanceType::Rise, kDay + 0.2 * (i + 1));
    provider_.day = std::make_shared<VuvOvedDayInfo>(VuvOvedDayType::Normal, events);
    // The capture has to exist before SetState, which is the call that logs the surplus event.
    LogCapture log;
    row_->SetState(nullptr, kDay + 0.5, provider_, true);
    for (auto* c : cells_) {
        EXPECT_TRUE(Shown(c));
        EXPECT_FALSE(Shown(c->_azm));
        EXPECT_TRUE(Shown(c->_time));
    }
    // Four events meet three cells: the first three are shown and the fourth yields one error. The
    // object passed is null, hence the empty brackets.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "No more controls for appearance: skyObject []");
}

} // namespace
