// The night's picture grid over a calendar service and pictures of the test's
// making: rows of three on a portrait phone, the selection kept over a new
// night and reported again when its row is rebuilt, late answers for an
// earlier night dropped, and the bell once a picture is in.
#include "app/Interface/DovUzevava/DovUzevavaVList.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Interface/DovUzevava/DovUzevavaItem.h"
#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Services/Media/ImageContent.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "tests/common/LogCapture.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::DovUzevavaItem;
using Morvane::Noctilo::DovUzevavaVList;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;

// Julian days begin at noon, which is why a UTC midnight ends in .5.
constexpr double kNight = 2461119.5; // 2026-03-20 00:00 UTC

// The event lasts half a day and has exactly one object, so a test can recognise it by type and
// number alone.
CalendarEvent Event(CalendarEventType type, SkyObjectType objectType, int number, double start = kNight) {
    return CalendarEvent(type, start, start + 0.5, std::vector<CalendarEventObject>{{objectType, number}});
}
CalendarEvent AboveHorizon(int planet, double start = kNight) {
    return Event(CalendarEventType::AboveHorizon, SkyObjectType::Planet, planet, start);
}

// The grid's services are replaced by lambdas that record requests and keep callbacks. Nothing
// arrives by itself: a test decides when the calendar's answer or a picture comes in, which is
// what makes late and out-of-order answers possible to test.
class DovUzevavaGrid : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        // A portrait phone, so three pictures go in a row; CellsPerRow and the expected row counts
        // depend on it.
        Engine::Screen::SetSize(360, 640);
        Morvane::Noctilo::DovUzevavaTypes::Register();
        auto* node = Engine::SceneObject::Create("Grid", Root()->sceneObject());
        // The node stays inactive until the services are in place and servicesSet is true, so the
        // component does not start with anything but the test's services.
        node->SetActive(false);
        grid_ = node->AddComponent<DovUzevavaVList>();
        grid_->forcedScale = 1;
        grid_->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& s = grid_->services;
        s.requestEvents = [this](double night) { requests_.push_back(night); };
        s.subscribe = [this](DovUzevavaVList::EventsHandler h) {
            answer_ = std::move(h);
            // An arbitrary id other than the 0 that unsubscribed_ starts with, so the destruction
            // test can tell that this very subscription was given back.
            return 7;
        };
        s.unsubscribe = [this](int id) { unsubscribed_ = id; };
        s.hasNotification = [](const CalendarEvent& e) { return e.Type == CalendarEventType::FullMoon; };
        s.requestMedia = [this](const CalendarEvent& e, std::function<void(const DovUzevavaVList::Images&)> done) {
            // The callback is kept and not called, so cells stay without a picture until a test
            // supplies one.
            media_.emplace_back(e, std::move(done));
        };
        s.title = [](const CalendarEvent& e) {
            return "event " + std::to_string(static_cast<int>(e.Type)) + "/" +
                   std::to_string(e.Objects ? e.Objects->front().Number() : -1);
        };
        // With UTC the local day starts at a Julian day ending in .5, which keeps the expected
        // nights easy to work out.
        s.timeZone = []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
            return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
        };
        s.isTablet = [] { return false; };
        grid_->servicesSet = true;
        node->SetActive(true);
        grid_->OnEventPictureClicked.Subscribe([this](const CalendarEvent& e) { reported_.push_back(e); });
        grid_->EventsReceived.Subscribe([this] { ++received_; });
        player->Step();
    }
    // The player goes while the recorders still exist: the grid's unsubscribe lambda writes to a
    // member of this fixture, and base class members would outlive it.
    void TearDown() override { player.reset(); }

    // An answer for the last request, shown as the view shows it.
    void Answer(const std::vector<CalendarEvent>& events, double night) {
        // The answer only hands over the events; FillContent then puts them in the grid, and the
        // two steps let the rows be built before a test looks at the cells.
        answer_(events, night);
        grid_->FillContent();
        player->Step();
        player->Step();
    }
    // Cells per row, by the rows the cells sit in.
    std::map<int, int> CellsPerRow() const {
        std::map<int, int> rows;
        // Integer division gives the row: cells 0 to 2 are in row 0 and cell 6 is in row 2.
        for (const auto& [k, cell] : grid_->Items())
            if (cell) ++rows[k / 3];
        return rows;
    }
    std::vector<CalendarEvent> Seven() const {
        std::vector<CalendarEvent> events;
        // Planet numbers run one ahead of the index, so the event at index 4 is planet 5.
        for (int i = 0; i < 7; ++i) events.push_back(AboveHorizon(i + 1));
        return events;
    }

    DovUzevavaVList* grid_ = nullptr;
    DovUzevavaVList::EventsHandler answer_;
    std::vector<double> requests_;
    std::vector<std::pair<CalendarEvent, std::function<void(const DovUzevavaVList::Images&)>>> media_;
    std::vector<CalendarEvent> reported_;
    int received_ = 0, unsubscribed_ = 0;
};

TEST(DovUzevavaRows, PicturesARowFollowTheScreen) {
    struct Case {
        float width, height;
        bool tablet;
        int pictures;
    };
    // The second and third cases enclose the landscape phone's limit: a short-to-long ratio of
    // 0.476 gives two pictures, the narrower 0.4545 gives three.
    const Case cases[] = {
        {1080, 1920, false, 3}, // portrait phone
        {2100, 1000, false, 2}, // landscape 2.1:1 (aspect 0.476)
        {2200, 1000, false, 3}, // landscape 2.2:1 (aspect 0.4545)
        {1536, 2048, true, 3},  // portrait tablet
        {2048, 1536, true, 1},  // landscape tablet
        {1000, 1000, false, 3}, // square counts as portrait
    };
    for (const Case& c : cases)
        EXPECT_EQ(DovUzevavaVList::GetPicsInRow(c.width, c.height, c.tablet), c.pictures) << c.width << "x" << c.height;
}

TEST(DovUzevavaRows, SameEventObjectsCompareTypeAndFirstObject) {
    // The later event differs only in its start, three days on, and must still count as the same
    // one; this is what lets a selection carry over to another night.
    const CalendarEvent sun = AboveHorizon(0), sunLater = AboveHorizon(0, kNight + 3), moon = AboveHorizon(31);
    const CalendarEvent full = Event(CalendarEventType::FullMoon, SkyObjectType::Planet, 0);
    // A missing object list and an empty one are two forms of the same case, and must compare as
    // equal.
    const CalendarEvent bare(CalendarEventType::FullMoon, kNight, kNight, std::nullopt);
    const CalendarEvent bare2(CalendarEventType::FullMoon, kNight + 1, kNight + 1, std::vector<CalendarEventObject>{});
    EXPECT_TRUE(DovUzevavaVList::IsEqualEventObjects(&sun, &sunLater));
    EXPECT_FALSE(DovUzevavaVList::IsEqualEventObjects(&sun, &moon));
    EXPECT_FALSE(DovUzevavaVList::IsEqualEventObjects(&sun, &full)) << "another type";
    EXPECT_TRUE(DovUzevavaVList::IsEqualEventObjects(&bare, &bare2)) << "neither has an object";
    EXPECT_FALSE(DovUzevavaVList::IsEqualEventObjects(&bare, &full)) << "one has an object";
    EXPECT_FALSE(DovUzevavaVList::IsEqualEventObjects(&sun, nullptr));
}

TEST_F(DovUzevavaGrid, SevenEventsMakeRowsOfThreeThreeAndOneWithTheFirstSelected) {
    TestSupport::LogCapture log;
    EXPECT_EQ(grid_->ItemCount(0), 1) << "one empty row before the first answer";
    // The fraction 0.8 is 19:12 UTC, so the request shows that the time of day is cut off.
    grid_->SubscribeAndRequest(kNight + 0.8);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_DOUBLE_EQ(requests_[0], kNight) << "the start of the local day";
    Answer(Seven(), kNight);
    EXPECT_EQ(received_, 1);
    EXPECT_EQ(grid_->ItemCount(0), 3);
    EXPECT_EQ(CellsPerRow(), (std::map<int, int>{{0, 3}, {1, 3}, {2, 1}}));
    // Three pictures leave two gaps of 4, hence the 8. A grid 360 wide gives pictures of about
    // 117.33.
    const float pw = (grid_->get_size(true).x - 8) / 3;
    EXPECT_FLOAT_EQ(grid_->PictureWidth(), pw);
    // The row is a 16:9 picture plus a fixed 28: for a width of 117.33 that is 66 + 28 = 94.
    EXPECT_FLOAT_EQ(grid_->GetItemSpace(0, 0), pw / 1.7777778f + 28);
    auto* last = grid_->Items().at(6).get();
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->BorderMin.x, 0) << "the last row's one picture starts at the left";
    EXPECT_FLOAT_EQ(grid_->Items().at(2)->BorderMin.x, 2 * (pw + 4));
    EXPECT_EQ(last->sceneObject()->name(), "thumb_6");
    // The text is the title service's own, type number and then object number; 1027 is
    // AboveHorizon, and index 6 holds planet 7.
    EXPECT_EQ(last->Text(), "event 1027/7");
    EXPECT_EQ(grid_->SelectedIndex(), 0);
    ASSERT_FALSE(reported_.empty());
    // Only the last report is compared, because building the selected cell's row may report the
    // same event again.
    EXPECT_TRUE(reported_.back() == Seven()[0]);
    EXPECT_TRUE(grid_->Items().at(0)->IsSelected());
    EXPECT_FALSE(grid_->Items().at(1)->IsSelected());
    EXPECT_EQ(log.CountStartingWith("Styles Error"), 0u) << "the captions' colour keys are in the style table";
}

TEST_F(DovUzevavaGrid, TheSelectionStaysOverANewNightAndIsReportedAgainWhenItsRowIsRebuilt) {
    grid_->SubscribeAndRequest(kNight);
    Answer(Seven(), kNight);
    grid_->PictureClicked(4);
    EXPECT_EQ(grid_->SelectedIndex(), 4);
    EXPECT_TRUE(grid_->Items().at(4)->IsSelected());
    EXPECT_FALSE(grid_->Items().at(0)->IsSelected());
    // The next night has the same object's event at index 1.
    grid_->RequestEvents(kNight + 1.2);
    // No index is valid between a request and its answer, yet the picked event is remembered, as
    // the next answer shows.
    EXPECT_EQ(grid_->SelectedIndex(), -1);
    reported_.clear();
    Answer({AboveHorizon(9, kNight + 1), AboveHorizon(5, kNight + 1), AboveHorizon(2, kNight + 1)}, kNight + 1);
    EXPECT_EQ(received_, 2) << "every answer to a new request that is not empty";
    EXPECT_EQ(grid_->SelectedIndex(), 1);
    // Exactly one report: the first event must not be announced briefly before the kept selection
    // is found.
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0].Objects->front().Number(), 5);
    // A resize (a turn) rebuilds the rows and reports the selection again.
    reported_.clear();
    // The grid is anchored to both sides, so a larger border narrows it and changes the picture
    // width, which forces new rows.
    grid_->BorderMax.x = 40;
    player->Step();
    player->Step();
    EXPECT_EQ(grid_->SelectedIndex(), 1);
    ASSERT_FALSE(reported_.empty());
    EXPECT_EQ(reported_.back().Objects->front().Number(), 5);
    // A night without that object selects its first event.
    grid_->RequestEvents(kNight + 2);
    reported_.clear();
    // Planet 5 is in neither event, so the selection falls back to index 0, planet 3.
    Answer({AboveHorizon(3, kNight + 2), AboveHorizon(4, kNight + 2)}, kNight + 2);
    EXPECT_EQ(grid_->SelectedIndex(), 0);
    ASSERT_FALSE(reported_.empty());
    EXPECT_EQ(reported_.back().Objects->front().Number(), 3);
}

TEST_F(DovUzevavaGrid, AnAnswerForAnEarlierNightIsDropped) {
    grid_->SubscribeAndRequest(kNight);
    grid_->RequestEvents(kNight + 1);
    // The first night's answer comes after the second request.
    answer_(Seven(), kNight);
    EXPECT_FALSE(grid_->IsEventsReceived());
    EXPECT_EQ(received_, 0);
    Answer({AboveHorizon(5, kNight + 1)}, kNight + 1);
    EXPECT_TRUE(grid_->IsEventsReceived());
    EXPECT_EQ(grid_->Events()->size(), 1u);
    EXPECT_EQ(received_, 1);
    // An empty answer raises nothing and leaves no rows.
    grid_->RequestEvents(kNight + 2);
    Answer({}, kNight + 2);
    EXPECT_EQ(received_, 1);
    // Zero rows here, unlike the one empty row before any answer: an empty night is a known
    // result.
    EXPECT_EQ(grid_->ItemCount(0), 0);
}

TEST_F(DovUzevavaGrid, TheBellShowsOnceThePictureIsInForAnEventWithAReminder) {
    grid_->SubscribeAndRequest(kNight);
    const CalendarEvent full = Event(CalendarEventType::FullMoon, SkyObjectType::Planet, 31);
    Answer({AboveHorizon(1), full, AboveHorizon(2)}, kNight);
    // One media request is made for each cell, in cell order, so media_[1] belongs to the full
    // moon's cell.
    ASSERT_EQ(media_.size(), 3u);
    auto* cell = grid_->Items().at(1).get();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->bell->sceneObject()->activeSelf()) << "the cell draws the Moon itself, so its bell shows at once";
    auto picture = std::make_shared<const Morvane::Service::Media::ImageMediaItem>(
        "p1", std::nullopt,
        std::make_shared<const Morvane::Service::Media::ImageContent>("en", std::nullopt, std::nullopt));
    // An empty answer changes nothing; the picture brings the bell.
    media_[1].second({});
    EXPECT_FALSE(cell->HasPicture());
    media_[1].second({picture});
    EXPECT_TRUE(cell->HasPicture());
    EXPECT_TRUE(cell->bell->sceneObject()->activeSelf());
    media_[0].second({picture});
    EXPECT_FALSE(grid_->Items().at(0)->bell->sceneObject()->activeSelf()) << "no reminder, no bell";
    // A late answer after the cells were dropped is harmless.
    auto late = media_[2].second;
    grid_->RequestEvents(kNight + 1);
    late({picture});
    EXPECT_TRUE(grid_->Items().empty());
}

TEST_F(DovUzevavaGrid, ItLeavesTheCalendarServiceWhenDestroyed) {
    grid_->SubscribeAndRequest(kNight);
    // Immediate destruction runs the grid's cleanup within the call, so the id can be checked on
    // the next line without another frame. The grid pointer must not be used after this.
    Engine::Object::DestroyImmediate(grid_->sceneObject());
    EXPECT_EQ(unsubscribed_, 7);
}

} // namespace
