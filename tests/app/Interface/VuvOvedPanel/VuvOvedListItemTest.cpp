// A Vuv Oved list entry over day data of the test's making, measured by the
// fixed-advance measurer.
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <string>

#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "platform/Scene/Transform.h"
#include "tests/app/Interface/VuvOvedPanel/FakeVuvOvedProvider.h"
#include "tests/app/Interface/VuvOvedPanel/NowClock.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Interface::FixedAdvanceMeasurer;
using Morvane::Interface::Sprite9;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::VuvOved::VuvOvedAppearanceControl;
using Morvane::Noctilo::VuvOved::VuvOvedAppearancesControl;
using Morvane::Noctilo::VuvOved::VuvOvedAppearanceType;
using Morvane::Noctilo::VuvOved::VuvOvedDayInfo;
using Morvane::Noctilo::VuvOved::VuvOvedDayType;
using Morvane::Noctilo::VuvOved::VuvOvedListItem;

constexpr double kStart = 2461119.5; // 2026-03-20 0h UTC

class VuvOvedEntry : public TestSupport::InterfaceTest {
protected:
    // The scene goes before the clock its entries listen to.
    void TearDown() override { player.reset(); }
    void SetUp() override {
        provider_.day = std::make_shared<VuvOvedDayInfo>(
            VuvOvedDayType::Normal,
            std::vector<std::pair<VuvOvedAppearanceType, double>>{{VuvOvedAppearanceType::Rise, kStart + 0.3}});
        auto* node = Engine::SceneObject::Create("Entry", Root()->sceneObject());
        node->SetActive(false);
        background_ = Make<Sprite9>("Background", node);
        shadow_ = Make<Sprite9>("ShadowTop", node);
        image_ = Make<Morvane::Interface::Control>("Image", node);
        title_ = Text("Title", node);
        comment_ = Text("Comment", node);
        auto* row = Make<VuvOvedAppearancesControl>("Appearances", node);
        auto* cell = Make<VuvOvedAppearanceControl>("Appearance", row->sceneObject());
        cell->_title = Text("T", cell->sceneObject());
        cell->_time = Text("Time", cell->sceneObject());
        cell->_azm = Text("Azm", cell->sceneObject());
        row->_vuvOvedAppearanceControls.emplace_back(cell);
        entry_ = node->AddComponent<VuvOvedListItem>();
        entry_->forcedScale = 1;
        entry_->_background = background_;
        entry_->_shadowTop = shadow_;
        entry_->_image = image_;
        entry_->_title = title_;
        entry_->_comment = comment_;
        entry_->_appearancesControl = row;
        entry_->_colorTag = "vuvOved";
        entry_->_itemWidth = {300, 700};
        entry_->_itemHeight = {200, 300};
        entry_->_backgroundHeight = {180, 280};
        entry_->_backgroundBorderMaxY = {10, 20};
        entry_->_imageSize = {60, 100};
        entry_->_imageBorderMaxY = {30, 40};
        entry_->_imageBorderMinX = {20, 30};
        entry_->_titleBorderMaxY = {30, 40};
        entry_->_titleFontSize = {20, 30};
        entry_->_titleHeight = {30, 60};
        entry_->_titleSpace = 10;
        node->SetActive(true);
    }
    SpriteText* Text(const std::string& name, Engine::SceneObject* parent) {
        auto* t = Make<SpriteText>(name, parent, {0, 30});
        t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        return t;
    }
    float BackgroundScale() const { return background_->sceneObject()->transform()->localScale().x; }

    TestSupport::FakeVuvOvedProvider provider_;
    TestSupport::NowClock clock_;
    VuvOvedListItem* entry_ = nullptr;
    Sprite9 *background_ = nullptr, *shadow_ = nullptr;
    Morvane::Interface::Control* image_ = nullptr;
    SpriteText *title_ = nullptr, *comment_ = nullptr;
};

// Ten minutes of per-second clock moves refresh the entry once a minute.
TEST_F(VuvOvedEntry, NowModeRefreshesOncePerMinute) {
    entry_->SetState(nullptr, &clock_, &provider_);
    entry_->SetState(nullptr, &clock_, &provider_); // set twice, still one subscription
    const int comments = provider_.commentCalls, days = provider_.dayInfoCalls;
    for (int s = 0; s < 600; ++s) clock_.Tick(1.0001);
    EXPECT_EQ(provider_.commentCalls - comments, 10);
    EXPECT_EQ(provider_.dayInfoCalls - days, 10);
    EXPECT_NEAR(entry_->LastJd(), clock_.jd, 1.0 / 1440);
    EXPECT_EQ(comment_->Text(), "FULL MOON (99.0%)");
    EXPECT_EQ(title_->Text(), "MOON");
    // A destroyed entry no longer listens.
    Engine::Object::DestroyImmediate(entry_->sceneObject());
    const int after = provider_.commentCalls;
    for (int s = 0; s < 120; ++s) clock_.Tick(1.0001);
    EXPECT_EQ(provider_.commentCalls, after);
}

// Halfway between the narrowest and widest entry every pair is halfway; a two-word title takes two lines.
TEST_F(VuvOvedEntry, LayoutFollowsTheWidthAndTwoWordTitlesTakeTwoLines) {
    provider_.title = "MILKY WAY";
    entry_->SetState(nullptr, &clock_, &provider_);
    entry_->LayoutControl(500);
    EXPECT_FLOAT_EQ(entry_->DesignSize.y, 250);
    EXPECT_FLOAT_EQ(background_->DesignSize.y, 230);
    EXPECT_FLOAT_EQ(background_->BorderMax.y, 15);
    EXPECT_EQ(title_->BaseCharacterSize(), 25);
    EXPECT_TRUE(title_->multiline);
    EXPECT_FLOAT_EQ(title_->DesignSize.y, 60);
    // Body 80 inside a frame of 80 / 0.37, its left edge 25 in.
    const float side = 80 / 0.37f;
    EXPECT_FLOAT_EQ(image_->DesignSize.x, side);
    EXPECT_FLOAT_EQ(image_->BorderMin.x, 25 - (side - 80) / 2);
    EXPECT_FLOAT_EQ(image_->BorderMax.y, 35 - 15 - (side - 80) / 2);
    const float m = 80 + 25 + 10;
    EXPECT_FLOAT_EQ(title_->BorderMin.x, m);
    EXPECT_FLOAT_EQ(title_->DesignSize.x, 500 - 2 * m);
    EXPECT_FLOAT_EQ(comment_->BorderMax.x, m);

    provider_.title = "MARS";
    entry_->SetState(nullptr, &clock_, &provider_);
    entry_->LayoutControl(200); // narrower than the narrowest: the first components
    EXPECT_FALSE(title_->multiline);
    EXPECT_FLOAT_EQ(title_->DesignSize.y, 30);
    EXPECT_EQ(title_->BaseCharacterSize(), 20);
    EXPECT_FLOAT_EQ(entry_->DesignSize.y, 200);
}

// A press shrinks the background to 97 % within 0.05 s; a release restores it; a tap reports.
TEST_F(VuvOvedEntry, APressShrinksTheBackgroundAndATapReports) {
    entry_->SetState(nullptr, &clock_, &provider_);
    player->Step(0.01);
    EXPECT_FLOAT_EQ(BackgroundScale(), 1);
    // The layout of a frame runs before its routines: each step of time is
    // followed by a frame of no time that lays the entry out.
    entry_->OnBegin({0, 0});
    player->Step(0.025);
    player->Step(0);
    const float half = BackgroundScale();
    EXPECT_LT(half, 1);
    EXPECT_GT(half, 0.97f);
    player->Step(0.025);
    player->Step(0);
    EXPECT_NEAR(BackgroundScale(), 0.97f, 1e-5);
    entry_->OnEnd();
    player->Step(0.05);
    player->Step(0);
    EXPECT_NEAR(BackgroundScale(), 1.0f, 1e-5);
    int taps = 0;
    entry_->ExpandButtonClick = [&] { ++taps; };
    entry_->OnClick({0, 0});
    EXPECT_EQ(taps, 1);
}

} // namespace
