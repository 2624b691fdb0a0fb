#include "../../../common/Interface/InterfaceFixture.h"
#include "../../../common/LogCapture.h"
#include "../UtcDate.h"

#include "app/Interface/Alerts/AlertTimePick.h"
#include "astronomy/AstronomyTimeZoneInfo.h"

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::Alerts::AlertTimePick;

constexpr auto Utc = &TestSupport::UtcDate;

// An alert without drums: the picked moment is the one it was given.
class AlertTimePickTest : public TestSupport::InterfaceTest {
protected:
    AlertTimePickTest() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Alert", root->sceneObject());
        alert = node->AddComponent<AlertTimePick>();
        alert->forcedScale = 1;
        Frame();
    }
    bool OkFor(const AstroDate& picked) {
        alert->JDTimePick(Morvane::Sky::SkyParams(picked.jd, nullptr, AstronomyTimeZoneInfo::Utc()));
        alert->CheckTimeLimits();
        return alert->IsButtonOkActive();
    }
    AlertTimePick* alert = nullptr;
};

TEST_F(AlertTimePickTest, LimitsAreStrictAtBothEnds) {
    alert->SetTimeLimits(Utc(2000, 1, 1, 0, 0), Utc(2001, 1, 1, 0, 0));
    struct Case {
        AstroDate picked;
        bool ok;
    };
    for (const Case& c : {Case{Utc(2000, 1, 1, 0, 0), false}, Case{Utc(2000, 1, 1, 0, 1), true},
                          Case{Utc(2000, 12, 31, 23, 59), true}, Case{Utc(2001, 1, 1, 0, 0), false},
                          Case{Utc(1999, 12, 31, 23, 59), false}, Case{Utc(2024, 3, 7, 12, 0), false}}) {
        EXPECT_EQ(OkFor(c.picked), c.ok) << c.picked.year << "-" << c.picked.month << "-" << c.picked.day << " "
                                         << c.picked.hour << ":" << c.picked.minute;
    }
}

TEST_F(AlertTimePickTest, OneSidedLimitsAreRefusedAndTheOldOnesKept) {
    alert->SetTimeLimits(Utc(2000, 1, 1, 0, 0), Utc(2001, 1, 1, 0, 0));
    TestSupport::LogCapture log;
    alert->SetTimeLimits(Utc(1990, 1, 1, 0, 0), std::nullopt);
    const auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("limit is null! ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(", null"), std::string::npos) << messages[0];
    EXPECT_FALSE(OkFor(Utc(1995, 1, 1, 0, 0))) << "the earlier limits still hold";
    alert->SetTimeLimits(std::nullopt, std::nullopt);
    EXPECT_TRUE(OkFor(Utc(1995, 1, 1, 0, 0))) << "without limits any settled moment is fine";
    EXPECT_EQ(alert->Text(), "");
}

} // namespace
