// The search screen drawn by the GPU: browsing rows with icons under the sort
// bar, a tab sliding in, and typed results with their icons and a row from
// an outside source. The pictures are written beside the tests for a
// look by eye; the checks read pixels that only a right layout colours.
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/common/Interface/Search/SearchTestSupport.h"
#include "tests/common/Interface/Search/SearchViewFixture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/Interface/Controls/Sprite9.h"
#include "common/Utils/Dispatcher.h"

namespace {

using namespace Morvane::Interface;
using namespace SearchViewSupport;

constexpr int W = 240, H = 320;

// The fixture provider with coloured squares from the toolkit's atlas as icons.
class IconProvider : public FixtureProvider {
public:
    // Left empty, it gives rows no icon. When set, it must return a new control on each call,
    // since each row needs its own.
    std::function<Control*()> makeIcon;
    Control* GetCustomIcon(const SearchItemPtr&) override { return makeIcon ? makeIcon() : nullptr; }
};

// Sets up the GPU scene, the decorated templates and a root control filling the screen. Tests make
// the view under root, step the player to move time on, then call Draw and read pixels back.
class SearchViewRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    // The resets come first because the panel defaults, the dispatcher and the list cache are
    // shared by the process and may still hold what an earlier test left.
    SearchViewRenderTest() : InterfaceScreenScene(W, H) {
        Panel::ResetDefaultSizeForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        SearchList::ClearCacheForTests();
        material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        // Without the system font this stays null, and both tests skip themselves before they draw
        // any text.
        if (auto dejavu = SystemFont("DejaVuSans.ttf"))
            font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.1f, 0.18f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // Set before Register, which copies it into the builders.
        templates.decorate = [this](Engine::SceneObject& r, const std::string& kind) { Dress(r, kind); };
        templates.Register();
        provider.makeIcon = [this] {
            auto* node = Engine::SceneObject::Create("Icon");
            // The icon uses the atlas square to the right of the one used for the row's back, so
            // the two differ in colour; the pixel checks rely on that.
            return Look(*node, {24, 0, 24, 24}, {24, 24});
        };
    }
    ~SearchViewRenderTest() override {
        // The cached list content goes before the templates it was built from, and all of it goes
        // before the next test starts.
        SearchList::ClearCacheForTests();
        Templates::Unregister();
        Morvane::Dispatcher::ResetForTests();
        Panel::ResetDefaultSizeForTests();
    }

    // Adds a nine-part picture cut from the 64 by 64 atlas. The 6 pixel borders keep their size
    // and the middle stretches: a 24 pixel square has a 12 pixel middle. With no design size the
    // picture fills its parent.
    Sprite9* Look(Engine::SceneObject& parent, Engine::Rect atlas, Engine::Vector2 design = {}) {
        auto* s = parent.AddComponent<Sprite9>();
        s->forcedScale = 1;
        s->DesignSize = design;
        if (design.x == 0) s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        s->uv_size = {64, 64};
        s->uv_left = atlas.x;
        s->uv_top = atlas.y;
        s->uv_width = atlas.width;
        s->uv_height = atlas.height;
        s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 6;
        s->SetMaterial(material, true);
        return s;
    }
    // Ignores a null node or one without text, so the result of Find can be passed straight in.
    void Font(Engine::SceneObject* node, float size) {
        auto* t = node ? node->GetComponent<SpriteText>() : nullptr;
        if (!t) return;
        t->font.font = font;
        t->BaseCharacterSize(size);
    }
    // Handles rows, headers and sort buttons; the other kinds the builders announce are left
    // undressed.
    void Dress(Engine::SceneObject& r, const std::string& kind) {
        if (kind == "row") {
            // The depth of 1 takes the back out of the plane of the row's texts, which it would
            // otherwise share.
            Look(*Engine::SceneObject::Create("Back", &r), {0, 0, 24, 24})->transform()->SetLocalPosition({0, 0, 1});
            Font(r.Find("Title"), 13);
            Font(r.Find("Comment"), 9);
            if (auto* t = r.Find("Title")) t->GetComponent<SpriteText>()->BorderMin.y = 8;
        } else if (kind == "header") {
            Font(r.Find("title"), 11);
        } else if (kind == "sort") {
            Look(*Engine::SceneObject::Create("Look", r.Find("off")), {0, 0, 24, 24});
            Look(*Engine::SceneObject::Create("Look", r.Find("on")), {0, 24, 32, 32});
            Font(r.Find("Label"), 10);
        }
    }
    // Lays out and renders with a step of zero time, so an animation under way stays where the
    // earlier steps left it.
    void Draw() {
        root->Layout(nullptr);
        player.Step(0);
    }
    // Writes the whole screen as a PNG into the current directory. A failed write marks the test
    // as failed, but the assertion returns from this helper alone and the test runs on.
    void Shot(const std::string& name) {
        const int w = screen->width(), h = screen->height();
        auto px = device->ReadPixels(screen, 0, 0, w, h);
        Engine::Texture2D shot(w, h, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        ASSERT_TRUE(
            Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG()));
    }

    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Font> font;
    Control* root = nullptr;
    IconProvider provider;
    Templates templates;
};

TEST_F(SearchViewRenderTest, BrowsingRowsWithIconsUnderTheSortBarAndAMidSlide) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(material);
    SearchView* view = MakeSearchView(root->sceneObject(), &provider);
    Look(*Engine::SceneObject::Create("Look", view->_navClippingPanel->sceneObject()), {0, 24, 32, 32});
    view->Open();
    // Eight frames are about 0.13 s, well over the 0.05 s opening time.
    for (int i = 0; i < 8; ++i) player.Step(1.0 / 60.0);
    ASSERT_TRUE(view->IsOpened());
    Draw();
    Shot("search_browse.png");
    {
        // Rows are 48 points from y 30 + 24 (navigation, sort bar) + 20 (header); the icon sits at the left.
        Control* icon = nullptr;
        auto* first = dynamic_cast<ListItem*>(view->CurrentList()->GetItem(0, 0));
        if (first) icon = first->Left();
        ASSERT_NE(icon, nullptr);
        // Control positions count from the middle of the screen with y upwards, while ReadPixels
        // counts rows from the bottom. An icon 62 above the middle gives y = 160 - 62 = 98 from
        // the top, which is pixel row 319 - 98 = 221.
        const int y = static_cast<int>(H / 2 - icon->position.y);
        auto line = device->ReadPixels(screen, 0, H - 1 - y, W, 1);
        const int ix = static_cast<int>(W / 2 + icon->position.x);
        ASSERT_GE(ix, 0);
        ASSERT_LT(ix, W);
        // Compares the icon's centre with the middle of the same row, x = 120, where the back
        // shows. Were the icon missing or misplaced, both samples could be back and equal.
        EXPECT_NE(line[static_cast<size_t>(ix)].b, line[static_cast<size_t>(W / 2)].b)
            << "the icon is drawn in a colour of its own over the row";
    }
    auto* row = dynamic_cast<ListItem*>(view->CurrentList()->GetItem(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "Altair");
    ASSERT_NE(row->Left(), nullptr);
    // The icon's node was created as "Icon", so the name "Left" was given to it when it was placed
    // in the row.
    EXPECT_EQ(row->Left()->sceneObject()->name(), "Left");

    view->OpenTab(provider.child, true, true);
    // Nine frames are 0.15 s, half of the 0.3 s slide, so the shift should be near 0.5. The limits
    // of 0.2 and 0.8 leave room for a few frames either way.
    for (int i = 0; i < 9; ++i) player.Step(1.0 / 60.0);
    Draw();
    Shot("search_slide.png");
    EXPECT_GT(view->Shift(), 0.2f);
    EXPECT_LT(view->Shift(), 0.8f);
}

TEST_F(SearchViewRenderTest, TypedResultsShowTheirIconsAndAnOutsideRowWithoutTheTabAndSortBars) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(material);
    auto source = std::make_shared<FakeSource>();
    const auto results = provider.SearchResults();
    results->ExternalSearchSource(source);
    results->FindMoreItem = NamesTab::Make("Find more");
    results->NoMoreItem = NamesTab::Make("No more");
    SearchView* view = MakeSearchView(root->sceneObject(), &provider);
    view->Open();
    for (int i = 0; i < 8; ++i) player.Step(1.0 / 60.0);
    ASSERT_TRUE(view->IsOpened());
    Draw();
    // The sort bar's row of the browsing picture, read before typing hides it.
    const int sortY = 30 + 12;
    // This is the middle of the 24 high sort bar below the 30 high navigation bar: 42 from the
    // top, or pixel row 319 - 42 = 277.
    const auto before = device->ReadPixels(screen, 0, H - 1 - sortY, W, 1);
    // Of the stars only Capella starts with "Ca". Canopus has to come from the outside source, and
    // Vega is sent along to show that an answer not matching the query is dropped.
    view->CurrentTab()->EditField()->SetText("Ca");
    for (int i = 0; i < 2; ++i) player.Step(1.0 / 60.0);
    ASSERT_EQ(view->CurrentList()->Tab, std::static_pointer_cast<SearchTab>(results));
    results->FindMore();
    // Set before Answer, which calls its listeners at once: they must already see the search as
    // ended for the closing row to read "No more" and not "Find more".
    source->ended = true;
    // MakeItem adds no search texts by itself, so the names are repeated as texts for the results
    // to be matched against.
    source->Answer({MakeItem("Canopus", 0, {"Canopus"}), MakeItem("Vega", 0, {"Vega"})});
    Draw();
    Shot("search_results.png");
    auto* row = dynamic_cast<ListItem*>(view->CurrentList()->GetItem(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "Capella");
    auto* outside = dynamic_cast<ListItem*>(view->CurrentList()->GetItem(0, 1));
    ASSERT_NE(outside, nullptr) << "the outside source's relevant row joins the results";
    EXPECT_EQ(outside->Title(), "Canopus");
    EXPECT_NE(outside->Left(), nullptr);
    EXPECT_EQ(view->CurrentList()->ItemCount(0), 2) << "Vega is not started by the query";
    // The closing row sits in a section of its own, which is why section 0 counts just the two
    // matches.
    auto* last = dynamic_cast<ListItem*>(view->CurrentList()->GetItem(1, 0));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Title(), "No more");
    ASSERT_NE(row->Left(), nullptr) << "the result keeps its icon";
    const int iconY = static_cast<int>(H / 2 - row->Left()->position.y);
    const int iconX = static_cast<int>(W / 2 + row->Left()->position.x);
    ASSERT_GE(iconX, 0);
    ASSERT_LT(iconX, W);
    const auto line = device->ReadPixels(screen, 0, H - 1 - iconY, W, 1);
    EXPECT_NE(line[static_cast<size_t>(iconX)].b, line[static_cast<size_t>(W / 2)].b) << "the icon is drawn";
    const auto after = device->ReadPixels(screen, 0, H - 1 - sortY, W, 1);
    int changed = 0;
    // Adds one for each column whose blue value changed; more than 60 of the 240 must differ, so a
    // few stray pixels are not enough.
    for (int x = 0; x < W; ++x) changed += before[static_cast<size_t>(x)].b != after[static_cast<size_t>(x)].b;
    EXPECT_GT(changed, W / 4) << "the sort bar's row is drawn differently once results show";
    EXPECT_FALSE(view->_tabBar->sceneObject()->activeSelf());
}

} // namespace
