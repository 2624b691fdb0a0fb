/*
 * Checks how the info line of a search result places and hides its altitude, rise and set fields.
 * The fixture builds a line of three labelled controls under a headless player. The tests hand
 * over values with SetValues, lay the fields out with SetLeftBorder and read the left edges back.
 */
#include "app/Interface/SearchView/ListItemSearchInfo.h"
#include "app/Interface/SearchView/ListItemSearchInfoControl.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Morvane::Noctilo::ListItemSearchInfo;
using Morvane::Noctilo::ListItemSearchInfoControl;

class InfoLine : public ::testing::Test {
protected:
    void SetUp() override {
        player_ = std::make_unique<Engine::HeadlessPlayer>();
        root_ = Engine::SceneObject::Create("Info");
        info_ = root_->AddComponent<ListItemSearchInfo>();
        // Two different widths, so that a position shows which clock format was used.
        info_->_spacing12Hour = 90;
        info_->_spacing24Hour = 60;
        info_->_altitude = Make("Altitude");
        info_->_rise = Make("Rise");
        info_->_set = Make("Set");
    }
    void TearDown() override {
        // The override is static; left set, it would decide the clock format for later tests in
        // this process.
        ListItemSearchInfo::Is12HourOverride.reset();
        player_->Quit();
    }
    ListItemSearchInfoControl* Make(const char* name) {
        auto* node = Engine::SceneObject::Create(name, root_);
        auto* c = node->AddComponent<ListItemSearchInfoControl>();
        // The label has to be in place before SetValues, which fills in its text.
        c->_label = Engine::SceneObject::Create("Label", node)->AddComponent<Morvane::Interface::SpriteText>();
        return c;
    }
    const Morvane::Astronomy::AstronomyTimeZoneInfo& Utc() { return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc(); }

    std::unique_ptr<Engine::HeadlessPlayer> player_;
    Engine::SceneObject* root_ = nullptr;
    ListItemSearchInfo* info_ = nullptr;
};

TEST_F(InfoLine, TheEarlierTimeComesFirstOneStepAfterTheAltitude) {
    struct Case {
        double rise, set;
        bool twelve;
        float riseX, setX;
    };
    // From the border at 10 the first time lands at 70 in both formats. The second follows at 70 +
    // 60 = 130 with 24 hours and 70 + 90 = 160 with 12. In the middle case the set date is the
    // earlier one, so the two swap places.
    for (const Case& c : {Case{2461057.25, 2461057.65, false, 70, 130}, Case{2461057.25, 2461056.65, false, 130, 70},
                          Case{2461057.25, 2461057.65, true, 70, 160}}) {
        ListItemSearchInfo::Is12HourOverride = c.twelve;
        info_->SetValues("12.3", c.rise, c.set, Utc());
        info_->SetLeftBorder(10);
        EXPECT_FLOAT_EQ(info_->_altitude->BorderMin.x, 10);
        EXPECT_FLOAT_EQ(info_->_rise->BorderMin.x, c.riseX) << c.rise << " " << c.set << " " << c.twelve;
        EXPECT_FLOAT_EQ(info_->_set->BorderMin.x, c.setX) << c.rise << " " << c.set << " " << c.twelve;
        EXPECT_DOUBLE_EQ(info_->RiseJD(), c.rise);
        EXPECT_DOUBLE_EQ(info_->SetJD(), c.set);
    }
}

TEST_F(InfoLine, ZeroHidesATimeNoneKeepsItAndAnEmptyAltitudeHidesTheAltitude) {
    ListItemSearchInfo::Is12HourOverride = false;
    info_->SetValues("", 2461057.25, 2461057.65, Utc());
    info_->SetLeftBorder(10);
    EXPECT_FALSE(info_->_altitude->IsShown());
    // With no altitude the first time moves up to the border itself, and the second follows at 10
    // + 60 = 70.
    EXPECT_FLOAT_EQ(info_->_rise->BorderMin.x, 10);
    EXPECT_FLOAT_EQ(info_->_set->BorderMin.x, 70);
    EXPECT_FALSE(info_->_rise->Label()->Text().empty());
    // None keeps the shown time; 0 hides it but keeps its date.
    info_->SetValues("40.0", std::nullopt, 0.0, Utc());
    // The calls build on one another: the rise shown here is still the one from the first call.
    EXPECT_TRUE(info_->_rise->IsShown());
    EXPECT_FALSE(info_->_set->IsShown());
    EXPECT_DOUBLE_EQ(info_->SetJD(), 2461057.65);
    // A circumpolar object: the altitude alone, at the left border.
    info_->SetValues("40.0", 0.0, 0.0, Utc());
    info_->SetLeftBorder(10);
    EXPECT_TRUE(info_->IsActive());
    EXPECT_FLOAT_EQ(info_->_altitude->BorderMin.x, 10);
    info_->SetValues("", 0.0, 0.0, Utc());
    // With all three fields hidden the line itself goes inactive; the altitude alone was enough to
    // keep it active.
    EXPECT_FALSE(info_->IsActive());
}

} // namespace
