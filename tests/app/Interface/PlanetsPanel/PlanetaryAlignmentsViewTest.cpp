// The alignments page, its list and rows, built from the packaged templates on
// a headless screen over a provider the test drives by hand.
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsControl.h"
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsListItem.h"
#include "app/Interface/PlanetsPanel/PlanetsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/app/Interface/PlanetsPanel/FakeAlignmentsProvider.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsControl;
using Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsHeader;
using Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsList;
using Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsListItem;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanelIconsLoader;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanelState;

// 2026-05-10 00:00 UTC.
constexpr double kMay10 = 2461170.5;

using Row = TestSupport::AlignmentRow;
using TestSupport::FakeAlignments;

// Runs from 10 May 00:00 to 16 May 00:00, with its best moment 3.4 days in, on 13 May at 09:36.
// The angle of 41.6 is there to show rounding.
const Row kSeven{kMay10, kMay10 + 6, kMay10 + 3.4, 41.6, {1, 2, 4, 5, 6, 7, 8}};

std::string TextOf(Control* row, const char* path) {
    auto* node = row ? row->sceneObject()->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<SpriteText>() : nullptr;
    return text ? text->Text() : std::string("<none>");
}
// A path that is not found also counts as not shown, so the tests pair a hidden check with one
// where the same path is shown.
bool Shown(Control* row, const char* path) {
    auto* node = row ? row->sceneObject()->Find(path) : nullptr;
    return node && node->activeSelf();
}
std::string Localized(const char* key) { return Morvane::Localization::Localize(key); }

// Holds a headless screen of 360 x 640, the icons and the shared panel state, and builds either
// the whole page or a single row from its template. The rows and the page read the fake held here.
class PlanetaryAlignmentsView : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Morvane::Noctilo::PlanetsPanel::PlanetsPanel::RegisterComponentType();
        Engine::Screen::SetSize(360, 640);
        root = Root();
        icons = PlanetsPanelIconsLoader::Load();
        state = std::make_shared<PlanetsPanelState>(kMay10);
    }
    // The page listens to the fake, which goes before the screen does.
    void TearDown() override {
        // page stays null in a skipped test and in those that build a row or the panel instead.
        if (page) Engine::Object::DestroyImmediate(page->sceneObject());
    }
    // The page as the panel holds it (no bar), awake once its list is under it.
    PlanetaryAlignmentsControl* MakePage() {
        page = Make<PlanetaryAlignmentsControl>("PlanetaryAlignmentsControl", root->sceneObject(), {}, true);
        page->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* list = Make<PlanetaryAlignmentsList>("List", page->sceneObject());
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        page->sceneObject()->SetActive(true);
        return page;
    }
    // Returns null when the template, the node or its component cannot be had, so callers assert
    // on it first. The scale is fixed at 1 and the width set before the first Frame, so layout
    // checks can be written in design units.
    PlanetaryAlignmentsListItem* MakeItem(float width) {
        auto original = Engine::Template::Load(PlanetaryAlignmentsList::kItemTemplate);
        auto* node = original ? Engine::Instantiate(original, root->transform()) : nullptr;
        auto* item = node ? node->GetComponent<PlanetaryAlignmentsListItem>() : nullptr;
        if (item) {
            item->forcedScale = 1;
            item->DesignSize.x = width;
        }
        return item;
    }

    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> icons;
    std::shared_ptr<PlanetsPanelState> state;
    PlanetaryAlignmentsControl* page = nullptr;
    FakeAlignments fake;
};

} // namespace

// An empty first year reads "searching" while its search runs, then "none",
// with the load-more row under it; load-more shows its wheel at once and the
// next year comes as a second section under a header naming both years.
TEST_F(PlanetaryAlignmentsView, EmptyYearThenLoadMoreAddsTheNextYear) {
    auto* view = MakePage();
    auto* list = view->List();
    ASSERT_NE(list, nullptr);
    view->SetProvider(&fake, icons);
    EXPECT_EQ(fake.updateCalls, 1) << "the page asks for the current year as it gets its provider";
    view->SetState(state);
    Frame();
    // The fake holds no year yet, but the list still has one section with two rows: the message
    // and the load-more row.
    EXPECT_EQ(list->SectionCount(), 1);
    ASSERT_EQ(list->ItemCount(0), 2);
    EXPECT_EQ(TextOf(list->GetItem(0, 0), "Text"), Localized("PLANETS_PANEL_PLANETARY_ALIGNMENTS_PROCESSING_TEXT"));
    EXPECT_FALSE(Shown(list->GetItem(0, 1), "Text")) << "no load-more text while the year is searched";
    EXPECT_TRUE(Shown(list->GetItem(0, 1), "WaitWheel"));

    // With no rows, the fake raises just the end event, so the rebuild asked for here comes from
    // that one.
    fake.Finish({2026, {}});
    EXPECT_TRUE(view->NeedsRebuild()) << "the end only marks the list";
    Frame();
    EXPECT_FALSE(view->NeedsRebuild());
    EXPECT_EQ(list->SectionCount(), 1) << "an empty year keeps its section";
    ASSERT_EQ(list->ItemCount(0), 2);
    EXPECT_EQ(TextOf(list->GetItem(0, 0), "Text"), Localized("PLANETS_PANEL_PLANETARY_ALIGNMENTS_NO_ITEMS_TEXT"));
    // Taken from the list after the rebuild, because the rows may have been replaced since the
    // last look.
    auto* loadMore = list->GetItem(0, 1);
    ASSERT_NE(loadMore, nullptr);
    EXPECT_EQ(TextOf(loadMore, "Text"), Localized("PLANETS_PANEL_PLANETARY_ALIGNMENTS_LOAD_MORE_TEXT"));
    EXPECT_TRUE(Shown(loadMore, "Text"));
    EXPECT_FALSE(Shown(loadMore, "WaitWheel"));

    auto* button = loadMore->sceneObject()->Find("Button")->GetComponent<Morvane::Interface::Button>();
    // The click is raised on the button itself, and no Frame follows before the checks, so the
    // wheel has to appear within the click handler.
    button->OnButtonClick.Raise(button);
    EXPECT_EQ(fake.updateCalls, 2);
    EXPECT_FALSE(Shown(loadMore, "Text"));
    EXPECT_TRUE(Shown(loadMore, "WaitWheel"));

    fake.Finish({2027, {kSeven}});
    Frame();
    ASSERT_EQ(list->SectionCount(), 2);
    EXPECT_EQ(list->ItemCount(0), 1) << "the load-more row moves to the last section";
    EXPECT_EQ(list->ItemCount(1), 2);
    // The cast tells an alignment row from the message row, which would also fill this place.
    EXPECT_NE(dynamic_cast<PlanetaryAlignmentsListItem*>(list->GetItem(1, 0)), nullptr);
    EXPECT_EQ(TextOf(list->GetItem(1, 1), "Text"), Localized("PLANETS_PANEL_PLANETARY_ALIGNMENTS_LOAD_MORE_TEXT"));
    // The first section has no header; the second has one, with 2027 from the provider and 2026
    // derived from it.
    EXPECT_TRUE(list->visibleHeaders.find(0) == list->visibleHeaders.end());
    auto found = list->visibleHeaders.find(1);
    ASSERT_TRUE(found != list->visibleHeaders.end());
    auto* header = dynamic_cast<PlanetaryAlignmentsHeader*>(found->second.get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->PrevYear()->Text(), "2026");
    EXPECT_EQ(header->NextYear()->Text(), "2027");
}

// Section and row counts and spaces, and the row width in both orientations.
TEST_F(PlanetaryAlignmentsView, ListShape) {
    auto* list = MakePage()->List();
    // The fake goes straight to the list, without the page between them, so the rebuilds are asked
    // for by hand below.
    list->SetProvider(&fake, icons);
    // Heights of zero would let the sums below agree without proving anything.
    ASSERT_GT(list->ItemHeight(), 0);
    ASSERT_GT(list->HeaderHeight(), 0);
    ASSERT_GT(list->LoadMoreHeight(), 0);
    ASSERT_GT(list->NoItemsHeight(), 0);
    const float gap = list->_itemSpace, item = list->ItemHeight(), more = list->LoadMoreHeight();
    const float none = list->NoItemsHeight();
    // An alignment row carries the gap when another row follows it in its section, and a message
    // row does not: under it, the load-more row takes the gap. Counts {1, 0} thus give the bare
    // item height in the first section, then the message and the load-more height plus gap in the
    // second. No years at all look the same as one empty year.
    struct Case {
        std::vector<int> counts; // alignments per year
        int sections;
        std::vector<int> items;
        std::vector<std::vector<float>> spaces;
    } cases[] = {
        {{}, 1, {2}, {{none, more + gap}}},
        {{0}, 1, {2}, {{none, more + gap}}},
        {{2}, 1, {3}, {{item + gap, item + gap, more}}},
        {{1, 0}, 2, {1, 2}, {{item}, {none, more + gap}}},
        {{0, 2}, 2, {1, 3}, {{none}, {item + gap, item + gap, more}}},
    };
    for (const auto& c : cases) {
        fake.years.clear();
        for (std::size_t y = 0; y < c.counts.size(); ++y)
            fake.years.push_back({2026 + static_cast<int>(y), std::vector<Row>(c.counts[y], kSeven)});
        // The section count is taken over here, so each case has to rebuild after changing the
        // years.
        list->UpdateControl();
        SCOPED_TRACE(testing::PrintToString(c.counts));
        ASSERT_EQ(list->SectionCount(), c.sections);
        for (int s = 0; s < c.sections; ++s) {
            ASSERT_EQ(list->ItemCount(s), c.items[s]);
            EXPECT_EQ(list->GetHeaderSpace(s), s == 0 ? 0 : list->HeaderHeight());
            for (int i = 0; i < c.items[s]; ++i) EXPECT_FLOAT_EQ(list->GetItemSpace(s, i), c.spaces[s][i]) << s << i;
        }
    }
    // The fake now has three years, but the list still answers the two of the last case.
    fake.years.push_back({2030, {}});
    EXPECT_EQ(list->SectionCount(), 2) << "the count is kept until the next rebuild";

    // In portrait a row takes the full 360. In landscape it is narrower than the screen, and not
    // by a fixed share: 600 of 900 is two thirds, 420 of 540 is seven ninths.
    struct Width {
        int screenW, screenH;
        float expected;
    } widths[] = {{360, 640, 360}, {900, 360, 600}, {540, 360, 420}};
    for (const auto& w : widths) {
        Engine::Screen::SetSize(w.screenW, w.screenH);
        // The new screen size reaches the layout in a frame, so the width is read after one.
        Frame();
        EXPECT_FLOAT_EQ(list->GetItemWidth(), w.expected) << w.screenW;
    }
}

// Seven planets take small icons in a narrow row and normal ones in a wide
// row, one per planet; the lines stop short of the centred best date.
TEST_F(PlanetaryAlignmentsView, SevenPlanetIconsSmallWhenNarrow) {
    fake.years = {{2026, {kSeven}}};
    // Each width gets a row of its own, which is destroyed at the end of its round.
    for (auto [width, small] : {std::pair{240.0f, true}, std::pair{600.0f, false}}) {
        auto* item = MakeItem(width);
        ASSERT_NE(item, nullptr);
        item->SetState(&fake, nullptr, icons.get(), 0, 0);
        Frame();
        SCOPED_TRACE(width);
        EXPECT_EQ(item->SmallIcons(), small);
        ASSERT_EQ(item->IconCount(), 7);
        // _iconSize holds the two slot widths, the small one in x and the normal one in y.
        const float slot = small ? item->_iconSize.x : item->_iconSize.y;
        auto* last = item->IconsControl()->sceneObject()->GetChild(6)->GetComponent<Control>();
        EXPECT_FLOAT_EQ(last->DesignSize.x, slot) << "the 16 or the 24 template";
        // The last of seven icons starts after six slots and six spaces. The strip as a whole has
        // seven slots but still six spaces, as nothing follows the last icon.
        EXPECT_FLOAT_EQ(last->BorderMin.x, 6 * (slot + item->_iconsSpace));
        EXPECT_FLOAT_EQ(item->IconsControl()->DesignSize.x, 7 * slot + 6 * item->_iconsSpace);
        EXPECT_EQ(item->StartNum()->Text(), "10");
        EXPECT_EQ(item->EndNum()->Text(), "16");
        // 41.6 is rounded to the nearest degree, not cut to 41.
        EXPECT_EQ(item->BestDateAngle()->Text(), "42°");
        const float best = item->BestDateText()->DesignSize.x;
        EXPECT_GT(best, 0);
        // The text is centred in width - 32, so its left edge lies (width - 32 + best) / 2 from
        // the right end, and the line stops _lineSpace before that. For a width of 240 this is 104
        // plus half the text's width plus the space. The second line mirrors the first.
        EXPECT_FLOAT_EQ(item->Line1()->BorderMax.x, item->_lineSpace + (width - 32 + best) / 2);
        EXPECT_FLOAT_EQ(item->Line2()->BorderMin.x, item->Line1()->BorderMax.x);
        Engine::Object::DestroyImmediate(item->sceneObject());
    }
}

// A touch on the row away from the three dates reports the best moment; the
// end date turns pressed while held, back when let go, and reports the end.
TEST_F(PlanetaryAlignmentsView, TapsReportTheirDates) {
    fake.years = {{2026, {kSeven}}};
    auto* item = MakeItem(360);
    ASSERT_NE(item, nullptr);
    item->SetState(&fake, nullptr, icons.get(), 0, 0);
    std::vector<double> clicked;
    item->DateClicked = [&clicked](double jd) { clicked.push_back(jd); };
    Frame();
    // The row sits at the top of the 360 x 640 screen, 80 tall; its icons run along the bottom
    // in the middle, so a point a quarter across, low in the row, misses every date button.
    const float y = 640 - 70;
    // The finger is held for two frames and lifted before a third, so the row sees a full tap:
    // press, hold and release. Screen y counts upwards, so 570 lies 10 above the lower edge of a
    // row reaching from 560 to 640.
    for (int i = 0; i < 2; ++i) {
        input.Finger(90, y);
        Frame();
    }
    input.Lift();
    Frame();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], kSeven.best);

    auto& styles = Morvane::Interface::Styles::Instance();
    const auto pressed = styles.ColorByKey(item->_datePressedColor);
    const auto normal = styles.ColorByKey(item->_dateNormalColor);
    // If both keys gave the same colour, the checks below could not tell pressed from normal.
    ASSERT_NE(pressed, normal);
    auto* end = item->EndButton();
    ASSERT_NE(end, nullptr);
    // Down, up and click are raised one by one on the button, which lets the colours be checked
    // between them without placing a finger.
    end->OnButtonDown.Raise(end);
    EXPECT_EQ(item->EndNum()->color, pressed);
    EXPECT_EQ(item->EndText()->color, pressed);
    EXPECT_EQ(item->StartNum()->color, normal) << "only the end column changes";
    end->OnButtonUp.Raise(end);
    EXPECT_EQ(item->EndNum()->color, normal);
    EXPECT_EQ(item->EndText()->color, normal);
    end->OnButtonClick.Raise(end);
    // The count of two also shows that the press and release above reported no date.
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[1], kSeven.end);
}

// The panel's button slides the page in and starts the year's search; a
// tapped start date slides back to the planets of that local day with the
// list at the top; hardware back closes the page before the panel.
TEST_F(PlanetaryAlignmentsView, ThePanelOpensThePageAndADateShowsThatDay) {
    auto original = Engine::Template::Load(Morvane::Noctilo::PlanetsPanel::PlanetsPanel::kTemplatePath);
    ASSERT_NE(original, nullptr);
    auto* panel =
        Engine::Instantiate(original, root->transform())->GetComponent<Morvane::Noctilo::PlanetsPanel::PlanetsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Alignments(), nullptr);
    auto alignments = std::make_shared<FakeAlignments>();
    // The fake is put in before the panel gets its state and before the page is opened, so the
    // searches counted below are the ones the panel asks for.
    panel->UseAlignmentsProvider(alignments);
    panel->SetState(state);
    Frame();
    auto* button = panel->Planets()->AlignmentsButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->Alignments()->sceneObject()->activeSelf());
    EXPECT_EQ(alignments->updateCalls, 0) << "no search before the page is wanted";

    button->OnButtonClick.Raise(button);
    EXPECT_EQ(alignments->updateCalls, 1);
    EXPECT_TRUE(panel->Alignments()->sceneObject()->activeSelf());
    // A shift of 0 shows the planets and 1 the alignments page. The loop ends as soon as the slide
    // does; the cap of 40 frames keeps a slide that does not end from hanging the test, and the
    // check of Shift then fails.
    for (int i = 0; i < 40 && panel->IsShiftAnimating(); ++i) Frame();
    EXPECT_FLOAT_EQ(panel->Shift(), 1);
    EXPECT_FALSE(panel->Planets()->sceneObject()->activeSelf()) << "the view out of sight rests";

    // 2026-05-10 07:12 UTC; the page's day starts at midnight (UTC without a sky clock).
    Row morning = kSeven;
    morning.start = kMay10 + 0.3;
    alignments->Finish({2026, {morning}});
    Frame();
    auto* item = dynamic_cast<PlanetaryAlignmentsListItem*>(panel->Alignments()->List()->GetItem(0, 0));
    ASSERT_NE(item, nullptr);
    // A scroll position other than 0, so that the return to the top can be seen.
    state->ScrollPositionPlanetsList = 25;
    item->StartButton()->OnButtonClick.Raise(item->StartButton());
    // The tapped start is 0.3 into the day, yet the state receives that day's midnight, in both
    // dates.
    EXPECT_DOUBLE_EQ(state->Jd, kMay10);
    EXPECT_DOUBLE_EQ(state->NowJd, kMay10);
    EXPECT_EQ(state->ScrollPositionPlanetsList, 0);
    // The planets view wakes as the slide begins, because both views are seen during it; the page
    // goes to sleep when the slide has ended.
    EXPECT_TRUE(panel->Planets()->sceneObject()->activeSelf());
    for (int i = 0; i < 40 && panel->IsShiftAnimating(); ++i) Frame();
    EXPECT_FLOAT_EQ(panel->Shift(), 0);
    EXPECT_FALSE(panel->Alignments()->sceneObject()->activeSelf());

    button->OnButtonClick.Raise(button);
    EXPECT_EQ(alignments->updateCalls, 1) << "the provider keeps its years between openings";
    for (int i = 0; i < 40 && panel->IsShiftAnimating(); ++i) Frame();
    panel->OnBackButtonPressed();
    // Checked before any further frame: back has to wake the planets view at once.
    EXPECT_TRUE(panel->Planets()->sceneObject()->activeSelf());
    for (int i = 0; i < 40 && panel->IsShiftAnimating(); ++i) Frame();
    EXPECT_FLOAT_EQ(panel->Shift(), 0);
    EXPECT_TRUE(Engine::Object::IsAlive(panel)) << "back closed the page, not the panel";
    // TearDown destroys just page, which this test does not make, so the panel is taken down here
    // while its provider still lives.
    Engine::Object::DestroyImmediate(panel->sceneObject());
}
