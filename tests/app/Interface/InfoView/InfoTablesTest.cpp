// The figures table, its rows and time tabs, and the text list, built from the
// packaged templates on a headless screen.
#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/TableList.h"
#include "app/Interface/InfoView/TableRow.h"
#include "app/Interface/InfoView/TextList.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <cmath>
#include <cstdio>

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InfoView::FiguresTableList;
using Morvane::Noctilo::InfoView::InfoFigureData;
using Morvane::Noctilo::InfoView::InfoProvider;
using Morvane::Noctilo::InfoView::TableList;
using Morvane::Noctilo::InfoView::TableRow;
using Morvane::Noctilo::InfoView::TextList;

// Checks the layout and content of the info tables and text lists by reading control fields,
// without looking at pixels. InfoTables provides a 200 x 400 portrait screen, a root control and
// helpers that make lists and figure data; FiguresTabs adds a provider fed by fakes, so that tests
// can move the clock and see which values are asked for. Tests fill a list, run frames to let it
// lay out, then read its rows. The frames matter: positions, scroll offsets and refreshed texts
// are checked after them.
class InfoTables : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Engine::Screen::SetSize(200, 400);
        root = Root();
    }
    // The list fills the root, and ScreenWidth matches the 200-wide screen, so the label column
    // gets its authored share without being scaled down.
    template <class T>
    T* MakeList() {
        auto* list = Make<T>("List", root->sceneObject());
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list->ScreenWidth = 200;
        return list;
    }
    // Takes pairs so that the parallel key and value vectors end up with equal lengths; row i is
    // read from the same index in both.
    static InfoFigureData Data(const std::vector<std::pair<std::string, std::string>>& rows) {
        InfoFigureData d;
        for (const auto& [k, v] : rows) {
            d.objectKeys.push_back(k);
            d.objectValues.push_back(v);
        }
        return d;
    }
    // These keys have no entry in the label table, so row 30 is labelled "KEY30_TAG_NAME", which
    // lets a test tell rows apart by number.
    static InfoFigureData Numbered(int n) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int i = 0; i < n; ++i) rows.emplace_back("KEY" + std::to_string(i), "value " + std::to_string(i));
        return Data(rows);
    }
    static std::string Left(TableRow* row) { return row->left->Text(); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the packaged
    // resources are in place for all of a test's steps.
    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
};

// The label column takes the authored share scaled by list over screen width,
// rounded up to even pixels; the list's left border counts in portrait only.
TEST_F(InfoTables, RowColumnsSplitByTheScaledRatio) {
    struct Case {
        int screenW, screenH;
        float width, screenWidth, border;
        float left, leftCellInset, rightCellInset;
    } cases[] = {
        // 0.42 x 400 = 168 -> 170; portrait: the left cell ends at 20 + 170.
        {200, 400, 400, 400, 20, 170, 400 - 170 - 20, 20 + 170},
        // landscape: the border is not counted.
        {400, 200, 400, 400, 20, 170, 400 - 170, 170},
        // 0.42 x 300 / 600 = 0.21; 0.21 x 300 = 63 -> 64.
        {200, 400, 300, 600, 0, 64, 300 - 64, 64},
        // 0.42 x 350 = 147 -> 148.
        {400, 200, 350, 350, 8, 148, 350 - 148, 148},
    };
    auto original = Engine::Template::Load(TableList::RowTemplatePath);
    ASSERT_NE(original, nullptr);
    for (const Case& c : cases) {
        // The orientation decides whether the border counts, so the screen is set before the row
        // is made and given its width.
        Engine::Screen::SetSize(c.screenW, c.screenH);
        auto* row = Engine::Instantiate(original, root->transform())->GetComponent<TableRow>();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->left && row->right && row->leftBack && row->rightBack && row->leftPart && row->rightPart);
        // The expected widths in the table above are worked out from this share; a changed
        // template stops the test here instead of failing on every number.
        ASSERT_FLOAT_EQ(row->_prevRatio, 0.42f);
        Frame();
        ASSERT_EQ(row->PixelScale(), 1);
        row->SetTexts("Radius", "69 911 km");
        row->SetExpectedWidth(c.width, c.screenWidth, c.border);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(row->LeftWidth(), c.left);
        // Borders are measured from opposite edges. In the first case the left cell stops 210
        // short of the right edge, at 190, and the right cell starts 190 from the left, so the two
        // meet without a gap.
        EXPECT_EQ(row->leftPart->BorderMax.x, c.leftCellInset);
        EXPECT_EQ(row->rightPart->BorderMin.x, c.rightCellInset);
        // The texts wrap inside their cells' own insets (12 each side).
        EXPECT_EQ(row->left->_expectedWidth, c.left - 24);
        EXPECT_EQ(row->right->_expectedWidth, c.width - c.left - 24);
        Engine::Object::Destroy(row->sceneObject());
    }
}

// On a screen of two pixels to the point the list's width arrives in pixels:
// the split and the cell borders stay in points, the wrap widths in pixels.
TEST_F(InfoTables, RowColumnsSplitInPointsAtTwoPixelsAPoint) {
    Engine::Screen::SetSize(400, 800);
    auto* row = Engine::Instantiate(Engine::Template::Load(TableList::RowTemplatePath), root->transform())
                    ->GetComponent<TableRow>();
    ASSERT_NE(row, nullptr);
    // The scale is forced before the width is given, since the split rounds in pixels and then
    // converts back to points.
    row->ForcedScaleRecursive(2);
    Frame();
    ASSERT_EQ(row->PixelScale(), 2);
    row->SetTexts("Radius", "69 911 km");
    // 800 is in pixels, while the screen width and border are in points: 800 / 2 = 400 points over
    // a 400-point screen leaves the share at 0.42.
    row->SetExpectedWidth(800, 400, 20);
    // 0.42 x 400 points = 336 pixels, rounded up to an even 338 pixels: 169 points.
    EXPECT_EQ(row->LeftWidth(), 169);
    EXPECT_EQ(row->leftPart->BorderMax.x, 400 - 169 - 20);
    EXPECT_EQ(row->rightPart->BorderMin.x, 20 + 169);
    // The texts wrap in points, as they measure (twice as wide would run past the cells).
    EXPECT_EQ(row->left->_expectedWidth, 169 - 24);
    EXPECT_EQ(row->right->_expectedWidth, 400 - 169 - 24);
}

// A row is as tall as its taller text plus the authored spacing, whichever
// side wraps.
TEST_F(InfoTables, RowHeightFollowsTheTallerText) {
    auto original = Engine::Template::Load(TableList::RowTemplatePath);
    ASSERT_NE(original, nullptr);
    auto* row = Engine::Instantiate(original, root->transform())->GetComponent<TableRow>();
    Frame();
    const std::string longText = "a value long enough to wrap over several lines of the narrow value column";
    row->SetTexts("Mass", "1.9 x 10^27 kg");
    // The label column takes 0.42 x 200 = 84, so the value wraps at about 200 - 84 - 24 = 92
    // points, narrow enough for the long text to need several lines.
    row->SetExpectedWidth(200, 200, 0);
    const float oneLine = row->Height();
    EXPECT_EQ(oneLine, std::round(row->rowDistance + row->right->_realTextHeight));
    row->SetTexts("Mass", longText);
    // The width is given again after each change of text, so that the wrapping and the heights
    // read below belong to the new strings.
    row->SetExpectedWidth(200, 200, 0);
    // Shows that the value really wrapped while the label stayed short; otherwise the height check
    // below would not tell which side set it.
    EXPECT_GT(row->right->_realTextHeight, 2 * row->left->_realTextHeight);
    EXPECT_EQ(row->Height(), std::round(row->rowDistance + row->right->_realTextHeight));
    row->SetTexts(longText, "1");
    row->SetExpectedWidth(200, 200, 0);
    EXPECT_EQ(row->Height(), std::round(row->rowDistance + row->left->_realTextHeight));
    EXPECT_GT(row->Height(), oneLine);
}

// Labels come from the "infotags" table (a missing one shows its key), rows
// alternate the two style colours and follow each other by their heights.
TEST_F(InfoTables, TableShowsLabelledRowsInOrder) {
    auto* list = MakeList<TableList>();
    list->UpdateTable(Data({{"RADIUS", "69 911 km"}, {"MASS", "1.9e27 kg"}, {"NO_SUCH", "1"}, {"ALT", "12.5"}}));
    Frame();
    Frame();
    ASSERT_EQ(list->ItemCount(0), 4);
    ASSERT_EQ(list->tableRows.size(), 4u);
    const char* labels[] = {"Radius", "Mass", "NO_SUCH_TAG_NAME", "Altitude"};
    const char* values[] = {"69 911 km", "1.9e27 kg", "1", "12.5"};
    const auto even = Morvane::Interface::Styles::Instance().ColorByKey(TableList::EvenRowColorTag);
    const auto odd = Morvane::Interface::Styles::Instance().ColorByKey(TableList::OddRowColorTag);
    // If both styles gave one colour, the alternation checks below would pass whatever the rows
    // did.
    ASSERT_NE(even, odd);
    for (int i = 0; i < 4; ++i) {
        TableRow* row = list->tableRows[static_cast<size_t>(i)].get();
        SCOPED_TRACE(i);
        EXPECT_EQ(list->localizedKeys[static_cast<size_t>(i)], labels[i]);
        EXPECT_EQ(Left(row), labels[i]);
        EXPECT_EQ(row->right->Text(), values[i]);
        EXPECT_TRUE(row->sceneObject()->activeSelf());
        EXPECT_EQ(row->leftBack->color, i % 2 ? odd : even);
        EXPECT_EQ(row->rightBack->color, i % 2 ? odd : even);
        EXPECT_EQ(list->GetItemSpace(0, i), row->Height());
        EXPECT_EQ(row->size.y, row->Height());
        if (i > 0) {
            TableRow* above = list->tableRows[static_cast<size_t>(i - 1)].get();
            // Positions are row centres and y grows upwards, so rows that touch lie half of each
            // height apart: heights of 30 and 50 would put the centres 40 apart.
            EXPECT_FLOAT_EQ(above->position.y - row->position.y, (above->Height() + row->Height()) / 2);
        }
    }
    // The first row starts at the list's top edge.
    TableRow* first = list->tableRows[0].get();
    EXPECT_FLOAT_EQ(first->position.y + first->size.y / 2, list->position.y + list->size.y / 2);
    int taps = 0;
    list->OnItemClickAction = [&taps] { ++taps; };
    list->OnItemClick(0, 2);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(list->WillItemDestroy(first, 0, 0)) << "rows outlive their turn on screen";
}

// The card fills its table while the section is hidden: the rows have not
// woken yet, and still get their texts and colours once shown.
TEST_F(InfoTables, RowsFilledWhileTheListIsHiddenShowTheirTextsAndColours) {
    auto* list = MakeList<TableList>();
    // Hidden before the table is filled, so the rows are created under an inactive parent. The
    // frame run in this state gives them no chance to wake before the list is shown.
    list->sceneObject()->SetActive(false);
    list->UpdateTable(Data({{"RADIUS", "69 911 km"}, {"MASS", "1.9e27 kg"}}));
    Frame();
    list->sceneObject()->SetActive(true);
    Frame();
    Frame();
    ASSERT_EQ(list->tableRows.size(), 2u);
    const auto odd = Morvane::Interface::Styles::Instance().ColorByKey(TableList::OddRowColorTag);
    TableRow* second = list->tableRows[1].get();
    ASSERT_NE(second->left, nullptr);
    EXPECT_EQ(Left(second), "Mass");
    EXPECT_EQ(second->right->Text(), "1.9e27 kg");
    EXPECT_EQ(second->leftBack->color, odd);
    EXPECT_EQ(second->rightBack->color, odd);
    // The width is given to rows that have not woken yet; a share still at zero at that moment
    // would leave the label column with no width.
    EXPECT_GT(second->LeftWidth(), 0) << "the label column keeps its share";
    EXPECT_GT(second->left->size.x, 0);
}

// A refill keeps the scroll position and shows a row that gained a value; new
// data scrolls back to the top.
TEST_F(InfoTables, RefillKeepsTheScrollAndUpdateResetsIt) {
    auto* list = MakeList<TableList>();
    list->UpdateTable(Numbered(30));
    Frame();
    Frame();
    // The content is more than twice the view's height, so an offset of 150 lies well within the
    // scroll range and is not cut back to its end.
    ASSERT_GT(list->TotalSpace(), 2 * list->size.y);
    list->ScrollToPos(150, false, false);
    Frame();
    ASSERT_FLOAT_EQ(list->scrollPosition, 150);
    const float before = list->TotalSpace();
    // One extra row and one changed value in the same refill cover both paths: a row has to be
    // added, and an existing one has to take a new text.
    auto grown = Numbered(31);
    grown.objectValues[3] = "changed";
    list->RefillTable(grown);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition, 150);
    EXPECT_EQ(list->ItemCount(0), 31);
    EXPECT_GT(list->TotalSpace(), before);
    EXPECT_EQ(list->tableRows[3]->right->Text(), "changed");
    EXPECT_EQ(Left(list->tableRows[30].get()), "KEY30_TAG_NAME");
    list->ScrollToPos(list->TotalSpace(), false, false);
    Frame();
    Frame();
    EXPECT_TRUE(list->tableRows[30]->sceneObject()->activeSelf()) << "the new last row is shown";

    // Scrolls away from the top again, because the reset to 0 could not be told from a list that
    // had never moved.
    list->ScrollToPos(150, false, false);
    Frame();
    list->UpdateTable(Numbered(10));
    Frame();
    EXPECT_EQ(list->scrollPosition, 0);
    EXPECT_EQ(list->ItemCount(0), 10);
    // After shrinking to 10 items the list still holds 31 row objects. The number of rows in use
    // is therefore ItemCount, not the size of tableRows.
    EXPECT_EQ(list->tableRows.size(), 31u) << "rows are kept";
}

// The figures service of the time-tab tests: the altitude tells the instant it
// was asked for.
class TimedService : public InfoFakes::InfoService {
public:
    // Answers "ALT" with the date it was given, printed to four decimals, and leaves other keys to
    // the base fake. Those requests are also noted in askedKeys, which shows whether a refresh
    // took place. One unit of the last decimal is 0.0001 day, or 8.64 seconds, far finer than the
    // steps the tests take.
    Morvane::Sky::InfoText GetValueForKey(const Key& k, const std::string& valueKey,
                                          const Morvane::Astronomy::AstroDate& date, Morvane::Sky::SkyObject* o,
                                          Morvane::Sky::SkyObject* sun, Morvane::Sky::INavigator* n) override {
        if (valueKey != "ALT") return InfoService::GetValueForKey(k, valueKey, date, o, sun, n);
        askedKeys.push_back(valueKey);
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", date.jd);
        return std::string(text);
    }
};

class FiguresTabs : public InfoTables {
protected:
    void SetUp() override {
        InfoTables::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before the rest is built.
        if (IsSkipped()) return;
        planet = std::make_shared<InfoFakes::Plain>(Morvane::Sky::SkyObjectType::Planet, 5);
        InfoFakes::Entry e;
        e.tags = {"jupiter"};
        e.title = "Jupiter";
        e.figuresKind = "planet";
        // "ALT" is not in this list because TimedService works it out itself.
        for (const char* k :
             {"RADIUS", "RADIUS_RELATIVE", "VOLUME", "MASS", "DENSITY", "SURFACE", "GRAVITY", "LDAY", "LYEAR", "ORBIT",
              "ORBIT_RELATIVE", "TEMPERATURE_AVG_C", "SATELLITES", "RA", "DEC", "AZM"})
            e.values[k] = std::string("v ") + k;
        service.entries[{Morvane::Sky::SkyObjectType::Planet, 5}] = e;
        selection.selected = planet;
        InfoProvider::Services s;
        // The services hold plain pointers to this fixture's members, so the provider must not
        // outlive them; TearDown releases it first.
        s.info = &service;
        s.selection = &selection;
        s.time = &time;
        s.isImperial = [] { return false; };
        s.isFahrenheit = [] { return false; };
        s.reachable = [] { return false; };
        provider = std::make_unique<InfoProvider>(s);
        provider->UpdateData(true);
    }
    void TearDown() override {
        provider.reset();
        InfoTables::TearDown();
    }
    // The provider and the header template are handed over before UpdateTable, so the list has
    // both by its first layout. It relies on SetUp having filled figureData.
    FiguresTableList* MakeFigures() {
        auto* list = MakeList<FiguresTableList>();
        list->provider = provider.get();
        list->header = Engine::Template::Load("Templates/Interface/Info/FiguresHeader");
        list->UpdateTable(provider->figureData);
        return list;
    }
    // Finds the row by its label, since its index depends on which figures have values. The result
    // is empty when there is no such row, which can never equal a text made by Jd.
    std::string Altitude(FiguresTableList* list) {
        for (size_t i = 0; i < list->localizedKeys.size(); ++i)
            if (list->localizedKeys[i] == "Altitude") return list->tableRows[i]->right->Text();
        return "";
    }
    // Uses the same format as TimedService, so an instant can be compared with a row's text as a
    // string.
    static std::string Jd(double jd) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", jd);
        return text;
    }
    // Goes through the tab control's own click handler, as a tap would. The assertion leaves just
    // this helper, and an unknown tab name makes at() throw.
    void Press(FiguresTableList* list, const std::string& tab) {
        ASSERT_NE(list->tabControl, nullptr);
        auto* box = list->tabControl->elements.at(tab);
        list->tabControl->OnButtonClick(box);
    }

    TimedService service;
    InfoFakes::Selection selection;
    InfoFakes::Time time;
    std::shared_ptr<InfoFakes::Plain> planet;
    std::unique_ptr<InfoProvider> provider;
};

// With the sky-time tab chosen, moving the sky time changes the altitude
// within a second, and the table stays where it was scrolled.
TEST_F(FiguresTabs, TimeMachineMovesTheAltitudeWithinASecondKeepingTheScroll) {
    auto* list = MakeFigures();
    Frame();
    Frame();
    ASSERT_NE(list->tabControl, nullptr) << "header with its tabs";
    EXPECT_EQ(list->tabControl->Selected, "Now");
    EXPECT_EQ(list->GetHeaderSpace(0), 44);
    EXPECT_EQ(Altitude(list), Jd(time.now));
    // An eighth of a day, three hours ahead, changes the printed decimals, so the altitude text
    // shows which clock was used.
    time.sky = time.now + 0.125;
    Press(list, "TimeMachine");
    EXPECT_FALSE(list->isNowJD);
    EXPECT_EQ(provider->TimeSource, 1);
    Frame();
    EXPECT_EQ(Altitude(list), Jd(time.sky));
    list->ScrollToPos(120, false, false);
    Frame();
    ASSERT_FLOAT_EQ(list->scrollPosition, 120);

    time.sky += 1.0 / 24;
    int frames = 0;
    // Up to 40 frames of 0.05 s give two seconds, so a table that never refreshes ends the loop
    // and fails the check below. The limit of 1.05 s allows 21 of these frames.
    while (Altitude(list) != Jd(time.sky) && frames < 40) {
        Frame(0.05);
        ++frames;
    }
    EXPECT_EQ(Altitude(list), Jd(time.sky));
    EXPECT_LE(frames * 0.05, 1.05) << "within about a second";
    // The timed refresh must behave like RefillTable, which keeps the offset, and not like
    // UpdateTable, which returns to the top.
    EXPECT_FLOAT_EQ(list->scrollPosition, 120);

    Press(list, "Now");
    EXPECT_TRUE(list->isNowJD);
    EXPECT_EQ(provider->TimeSource, 0);
    Frame();
    EXPECT_EQ(Altitude(list), Jd(time.now));
    EXPECT_FLOAT_EQ(list->scrollPosition, 120);
}

// Kinds without the switch get no header and are never refreshed by the timer.
TEST_F(FiguresTabs, KindsWithoutTheSwitchHaveNoHeaderAndNoRefresh) {
    struct Case {
        std::optional<std::string> kind;
        bool switches;
    } cases[] = {{"planet", true}, {"star", true}, {"mission", false},
                 {"ninth", false}, {"", false},    {std::nullopt, false}};
    auto* list = MakeFigures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.value_or("(none)"));
        // The kind is changed in the service's entry behind the list's back, with no UpdateData
        // call, so the list has to look it up afresh each time it is asked.
        service.entries[{Morvane::Sky::SkyObjectType::Planet, 5}].figuresKind = c.kind;
        EXPECT_EQ(list->NeedsTimeSwitch(), c.switches);
        EXPECT_EQ(list->GetHeaderSpace(0), c.switches ? 44 : 0);
        EXPECT_EQ(list->CreateHeader(0) != nullptr, c.switches);
    }
    service.entries[{Morvane::Sky::SkyObjectType::Planet, 5}].figuresKind = "mission";
    // Building the table has already asked for values, so the record is emptied to count just what
    // the timer causes.
    service.askedKeys.clear();
    // Thirty frames of 0.1 s make three seconds, well past the refresh interval of about one
    // second.
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_TRUE(service.askedKeys.empty());
    // The same list and the same wait with a switching kind must ask again, which proves that the
    // silence before came from the kind and not from a stopped timer.
    service.entries[{Morvane::Sky::SkyObjectType::Planet, 5}].figuresKind = "planet";
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_FALSE(service.askedKeys.empty());
}

// The text list: content and link line, the leading line break only after
// content, and the line's button opening the link.
TEST_F(InfoTables, TextListShowsTheContentAndItsLinkLine) {
    struct Case {
        std::string content, link;
        bool readMore;
        int items;
        std::string line;
    } cases[] = {
        {"", "https://example.org/jupiter", false, 2, "https://example.org/jupiter"},
        {"Jupiter is the largest planet.", "https://example.org/jupiter", false, 2, "\nhttps://example.org/jupiter"},
        {"Jupiter is the largest planet.", "https://example.org/jupiter", true, 2, "\nRead more"},
        {"Jupiter is the largest planet.", "", true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content + "|" + c.link);
        auto* list = Make<TextList>("Text", root->sceneObject());
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        std::vector<std::string> opened;
        // Records links instead of opening them. The lambda refers to this iteration's local
        // vector, so the list is destroyed at the end of the iteration, before the vector goes
        // away.
        list->openExternal = [&opened](const std::string& link) { opened.push_back(link); };
        list->Text(c.content);
        list->Copyright(c.link);
        list->ShowReadMore(c.readMore);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(list->ItemCount(0), c.items);
        // Empty content keeps its place as item 0 with no height, so the link line is item 1 in
        // either case.
        EXPECT_EQ(list->GetItemSpace(0, 0) == 0, c.content.empty());
        EXPECT_FALSE(list->discreteMagnet);
        if (!c.content.empty()) {
            ASSERT_NE(list->contentText, nullptr);
            EXPECT_EQ(list->contentText->sceneObject()->name(), "ContentTextItem");
            EXPECT_EQ(list->contentText->Text(), c.content);
            EXPECT_EQ(list->contentText->_expectedWidth, 200 - 2 * list->textBorder);
        }
        if (c.items == 1) {
            // Both outcomes are accepted: the line was never created, or it exists but is hidden.
            EXPECT_TRUE(list->copyrightText == nullptr || !list->copyrightText->sceneObject()->activeInHierarchy());
        } else {
            ASSERT_NE(list->copyrightText, nullptr);
            EXPECT_EQ(list->copyrightText->sceneObject()->name(), "CopyrightTextItem");
            EXPECT_TRUE(list->copyrightText->sceneObject()->activeInHierarchy());
            EXPECT_EQ(list->copyrightText->Text(), c.line);
            EXPECT_GT(list->GetItemSpace(0, 1), 0);
            auto* button =
                list->copyrightText->sceneObject()->Find("Button")->GetComponent<Morvane::Interface::Button>();
            button->OnButtonClick.Raise(button);
            // The button passes on the bare link, without the leading line break and even when the
            // line shows "Read more".
            EXPECT_EQ(opened, std::vector<std::string>{c.link});
        }
        Engine::Object::Destroy(list->sceneObject());
        Frame();
    }
}

} // namespace

// Wrap widths are in points: at two pixels a point a long text still breaks inside the list.
TEST_F(InfoTables, ALongTextWrapsInsideTheListAtEveryPixelScale) {
    std::string text;
    for (int i = 0; i < 4; ++i) text += "The Andromeda Galaxy is the nearest large spiral galaxy. ";
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto* list = Make<TextList>("Text", root->sceneObject());
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // A first short text brings contentText into being, so the scale forced afterwards reaches
        // it as well.
        list->Text("A");
        for (int i = 0; i < 2; ++i) Frame();
        ASSERT_NE(list->contentText, nullptr);
        list->ForcedScaleRecursive(scale);
        // The trailing space makes the string differ from the one before while it still fits on
        // one line, so the line height is taken from a text set at the new scale.
        list->Text("A ");
        for (int i = 0; i < 2; ++i) Frame();
        const float line = list->contentText->_realTextHeight;
        list->Text(text);
        for (int i = 0; i < 3; ++i) Frame();
        // The list's size is in pixels, the wrap width and border in points: at scale 2 a
        // 200-pixel list gives 100 points less both borders. The measured width below is in
        // pixels, so there the borders are multiplied by the scale instead.
        EXPECT_FLOAT_EQ(list->contentText->_expectedWidth, list->size.x / scale - 2 * list->textBorder);
        EXPECT_LE(list->contentText->_realTextWidth, list->size.x - 2 * list->textBorder * scale);
        EXPECT_GT(list->contentText->_realTextHeight, 3 * line) << "several lines";
        Engine::Object::Destroy(list->sceneObject());
        Frame();
    }
}
