// The search screen's look from the style table: rows, headers, tab boxes and
// sort buttons take the colours and font sizes their keys name, the provider's
// tags win over the template's, and the sort labels shrink together to fit.
#include "tests/common/Interface/Search/SearchViewFixture.h"

#include "common/Interface/Styles.h"
#include "common/Utils/Dispatcher.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/Text/TextTestUtil.h"

namespace {

using namespace Morvane::Interface;
using namespace SearchViewSupport;

// Keys resolve through the current mode: RowTitle is red in normal and dark in night, which takes
// its other keys from normal as its parent. Font sizes go through two names, Head to HeadSize to
// 22. Channels run from 0 to 255, so grey reads back as 128 / 255, about 0.502.
constexpr const char* kStyleTable = R"({
  "colors": {"red": [255, 0, 0, 255], "green": [0, 255, 0, 255], "blue": [0, 0, 255, 255],
             "grey": [128, 128, 128, 255], "dark": [20, 0, 0, 255]},
  "alpha": {}, "fontSizes": {"HeadSize": 22},
  "modes": {
    "normal": {"RowTitle": "red", "RowComment": "green", "DimTitle": "grey", "HeaderText": "blue",
               "Head": "HeadSize", "TabText": "green", "SortText": "red", "Shadow": "dark"},
    "night": {"parent": "normal", "RowTitle": "dark"}
  }
})";

// Below-horizon rows of the fixture: the provider dims Betelgeuse's title.
class TaggingProvider : public FixtureProvider {
public:
    // Tags just one title. Fields left unset keep the template's key, so the same row also shows
    // that its comment is unaffected.
    SearchColorTags GetColorTags(const SearchItemPtr& item, const SearchTab*) const override {
        SearchColorTags tags;
        if (item->displayName() == u"Betelgeuse") tags.TitleColorTag = "DimTitle";
        return tags;
    }
};

// A missing node or one without a colour gives the clear colour, which equals none of the expected
// ones, so a failed lookup fails the check and does not crash.
Engine::Color ColorOf(Engine::SceneObject* node) {
    auto* c = node ? node->GetComponent<Colored>() : nullptr;
    return c ? c->color : Engine::Color::clear();
}

class SearchViewStyleTest : public TestSupport::InterfaceTest {
protected:
    // The style table and its mode are in place before the view is made, so the controls find
    // their keys from the start. The decorator is set before Register, which copies it.
    SearchViewStyleTest() {
        Engine::Screen::SetSize(240, 400);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Styles::ResetForTests();
        Styles::Instance().LoadText(kStyleTable);
        Styles::Instance().CurrentModeTag("normal");
        SearchList::ClearCacheForTests();
        if (auto dejavu = SystemFont("DejaVuSans.ttf"))
            font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
        templates.decorate = [this](Engine::SceneObject& r, const std::string& kind) { Tag(r, kind); };
        templates.Register();
        root = Root();
        view = MakeSearchView(root->sceneObject(), &provider);
    }
    ~SearchViewStyleTest() override {
        // Cached rows, builders, styles and dispatcher are shared by the process. The builders
        // also hold a decorator that captures this fixture, so they must not outlive it.
        SearchList::ClearCacheForTests();
        Templates::Unregister();
        Styles::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
    }
    // Sets the keys and not the colours themselves, so a test sees a colour only if the styles
    // were really applied. A null node or one without text is ignored.
    static void Tag(Engine::SceneObject* node, const char* colorTag, const char* sizeTag = "") {
        auto* text = node ? node->GetComponent<SpriteText>() : nullptr;
        if (!text) return;
        text->colorTag = colorTag;
        text->_characterSizeTag = sizeTag;
    }
    void Tag(Engine::SceneObject& r, const std::string& kind) {
        if (kind == "row") {
            Tag(r.Find("Title"), "RowTitle");
            Tag(r.Find("Comment"), "RowComment");
        } else if (kind == "header") {
            Tag(r.Find("title"), "HeaderText", "Head");
        } else if (kind == "tab") {
            // The tab template has no label of its own, so one is added under "off"; the test
            // finds it by the path "off/Label".
            auto* label = Add<SpriteText>(*r.Find("off"), "Label", {40, 16});
            label->colorTag = "TabText";
        } else if (kind == "sort") {
            auto* label = r.Find("Label")->GetComponent<SpriteText>();
            label->colorTag = "SortText";
            // This is null where the system font is missing. The shrinking test, which depends on
            // text widths, skips itself in that case; the colour test still runs.
            label->font.font = font;
            label->BaseCharacterSize(10.0f);
        }
    }
    // Six frames are 0.1 s, twice the opening time. A failed assertion here ends this helper but
    // not the test that called it.
    void Open() {
        view->Open();
        for (int i = 0; i < 6; ++i) Frame(1.0 / 60.0);
        ASSERT_TRUE(view->IsOpened());
    }
    // Gives null when there is no such row or it is not a ListItem, so callers assert on the
    // result before using it.
    ListItem* Row(int index) { return dynamic_cast<ListItem*>(view->CurrentList()->GetItem(0, index)); }

    std::shared_ptr<Engine::Font> font;
    TaggingProvider provider;
    Templates templates;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    SearchView* view = nullptr;
};

TEST_F(SearchViewStyleTest, MadeRowsHeadersTabBoxesAndSortButtonsTakeTheirStyleKeys) {
    Open();
    const Engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    ListItem* altair = Row(0);
    ListItem* betelgeuse = Row(1);
    ASSERT_NE(altair, nullptr);
    ASSERT_NE(betelgeuse, nullptr);
    ASSERT_EQ(betelgeuse->Title(), "Betelgeuse");
    EXPECT_EQ(altair->_title->color, red) << "the template's key";
    EXPECT_EQ(altair->_comment->color, green);
    EXPECT_EQ(betelgeuse->_title->colorTag, "DimTitle") << "the provider's tag replaces the template's";
    EXPECT_NEAR(betelgeuse->_title->color.r, 128.0f / 255, 1e-3);
    EXPECT_EQ(betelgeuse->_comment->color, green) << "no comment tag given: the template's stays";

    auto& headers = view->CurrentList()->visibleHeaders;
    // The count is checked first because headers[0] on its own would add an empty entry to the
    // list's own map.
    ASSERT_TRUE(headers.count(0) && headers[0]);
    Control* header = headers[0].get();
    auto* title = header->sceneObject()->Find("title");
    EXPECT_EQ(ColorOf(title), blue);
    EXPECT_FLOAT_EQ(title->GetComponent<SpriteText>()->BaseCharacterSize(), 22.0f) << "font size by key";

    auto* box = view->_tabBar->sceneObject()->Find("Check Box 1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ColorOf(box->Find("off/Label")), green);
    ASSERT_FALSE(view->_sortView->buttons.empty());
    EXPECT_EQ(ColorOf(view->_sortView->buttons[0]->sceneObject()->Find("Label")), red);

    // A pooled row made again in another mode takes that mode's colours.
    Styles::Instance().CurrentModeTag("night");
    // Changing the mode is followed by a rebuild and a layout. The row is then fetched again
    // through Row(0), since the altair pointer from before need not be the row now shown at that
    // place.
    view->CurrentList()->ResetContent();
    root->Layout(nullptr);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->_title->color, Engine::Color(20.0f / 255, 0, 0, 1));
}

TEST_F(SearchViewStyleTest, SortLabelsShrinkTogetherToTheSizeTheWidestNeedsAndGrowBack) {
    if (!font) GTEST_SKIP() << "system fonts missing";
    Open();
    SortView* sort = view->_sortView;
    // Collects the label sizes in button order, passing over empty slots and hidden buttons, so
    // the length equals the number of orders on show.
    const auto sizes = [sort] {
        std::vector<float> out;
        for (auto& b : sort->buttons)
            if (b && b->sceneObject()->activeSelf())
                out.push_back(b->sceneObject()->Find("Label")->GetComponent<SpriteText>()->BaseCharacterSize());
        return out;
    };
    ASSERT_EQ(sizes(), (std::vector<float>{10.0f, 10.0f})) << "short keys fit at the template's size";

    const std::string longKey = "AVeryLongSortOrderName";
    // "A" would fit at size 10 by itself, so finding it as small as its neighbour shows that one
    // size is shared by the labels and set by the widest key.
    sort->Apply({"A", longKey}, 0);
    const auto shrunk = sizes();
    ASSERT_EQ(shrunk.size(), 2u);
    EXPECT_LT(shrunk[1], 10.0f);
    EXPECT_EQ(shrunk[0], shrunk[1]) << "every label takes the tightest size";
    auto* label = sort->buttons[1]->sceneObject()->Find("Label")->GetComponent<SpriteText>();
    // Measures the key at the size that was chosen; the half point allows for rounding in the fit.
    EXPECT_LE(label->GetTextWidthForCharacterSize(longKey, shrunk[1]), label->DesignSize.x + 0.5f)
        << "at that size the long key fits its label";

    // Follows the shrunk state on purpose: were the new fit to begin from the size left by the
    // long key, these short keys would stay small and not return to 10.
    sort->Apply({"A", "B", "C"}, 1);
    EXPECT_EQ(sizes(), (std::vector<float>{10.0f, 10.0f, 10.0f})) << "fitting keys start again from the template";
}

} // namespace
