// The news list page drawn by the GPU: the bar, the search field and three
// rows, the two unread ones with their dot; then an article page. Written
// beside the tests for a look by eye; the checks read the dots' pixels.
#include "tests/common/Interface/ReferencePicture.h"

#include <set>

#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NewsFeedView/NewsFeedControl.h"
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchProvider.h"
#include "common/Interface/Styles.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "platform/Text/FontCatalog.h"

namespace Morvane::Interface::NewsFeed {
namespace {

using Service::NewsFeed::NewsFeedItemPtr;
constexpr int W = 360, H = 640;

// Serves the page from memory. The fixture fills the items, and the unread ids alone decide the
// read state, so an id that is in neither counts as read.
class ThreeNews : public Service::NewsFeed::INewsFeedProvider {
public:
    // The handler is dropped uncalled, so nothing arrives later: what the page is to show must
    // already be in the items.
    void
    RequestNewsServerSkyObjects(Service::NewsFeed::INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler) override {
    }
    std::optional<std::vector<NewsFeedItemPtr>> NewsFeedItems() override { return items; }
    NewsFeedItemPtr NewsFeedItem(const std::string&) override { return nullptr; }
    bool IsUpdating() const override { return false; }
    int NewItemCount() const override { return static_cast<int>(unread.size()); }
    bool IsAnyUnread() const override { return !unread.empty(); }
    bool IsItemRead(const std::string& id) const override { return !unread.count(id); }
    void MarkAsRead(const std::string& id) override { unread.erase(id); }
    void MarkAllAsRead() override { unread.clear(); }
    std::optional<std::vector<Service::NewsFeed::NewsFeedAction>>
    GetNewsFeedActions(Service::NewsFeed::NewsFeedItem&) override {
        return std::nullopt;
    }
    std::vector<NewsFeedItemPtr> items;
    std::set<std::string> unread{"a", "c"};
};

// The date must be one that Parse accepts, since its result is dereferenced unchecked.
NewsFeedItemPtr News(const std::string& id, const std::string& title, const char* date) {
    auto item = std::make_shared<Service::NewsFeed::NewsFeedItem>(id);
    item->Title = title;
    item->Date = *Service::NewsFeed::NewsFeedDate::Parse(date);
    item->SetDescription(
        "## Where to look\n\nLow in the **east** after sunset, *bright* and steady.\n\n* Binoculars help\n* "
        "So does a dark site");
    return item;
}

class NewsFeedRender : public TestSupport::InterfaceScreenScene {
protected:
    // The catalogue, dispatcher and styles are shared by the whole process, so what an earlier
    // test left is cleared before the style table is loaded and the templates are registered.
    NewsFeedRender() : InterfaceScreenScene(W, H) {
        Engine::FontCatalog::ResetForTests();
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        // In bytes this is 20, 28, 48 (0.08 * 255 = 20.4, cut to 20), the background colour the
        // test passes when it measures its pictures.
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.11f, 0.19f, 1));
        AssetLocations::Reset();
        Styles::ResetForTests();
        Styles::Instance().Load(Styles::StyleTablePath);
        Styles::Instance().CurrentModeTag("normal");
        NewsFeedTemplates::Register();
        // Newest first, so a, b and c are rows 0, 1 and 2.
        news.items = {News("a", "Mars at opposition", "2026-12-01T00:00:00Z"),
                      News("b", "The Moon meets Venus", "2026-11-28T00:00:00Z"),
                      News("c", "A comet for binoculars", "2026-11-20T00:00:00Z")};
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        // At scale 1 a point is a pixel, which lets the check use row heights in points on the
        // pixels it reads.
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    // The root is null here if the test has already destroyed it. Otherwise it goes before the
    // resets, while the shared state its controls were built on still stands.
    ~NewsFeedRender() override {
        if (root) Engine::Object::DestroyImmediate(root->sceneObject());
        Engine::Template::ClearCache();
        Styles::ResetForTests();
        Engine::FontCatalog::ResetForTests();
        Dispatcher::ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Layout comes before the step, so each frame is drawn from positions just worked out.
            root->Layout(nullptr);
            player.Step(1.0 / 60);
        }
    }
    ThreeNews news;
    Control* root = nullptr;
};

TEST_F(NewsFeedRender, TheListShowsItsRowsWithDotsOnTheUnreadAndAnArticlePage) {
    NewsFeedSearchProvider search(news);
    search.Init();
    auto* control = NewsFeedTemplates::CreateFeedControl(root->sceneObject(), &news);
    control->ForcedScaleRecursive(1);
    control->Init(&search);
    control->SetState();
    Frames(4);
    TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "newsfeed_list.png");
    // Rows start under the bar and the field (88 pt); row i covers 88 + 84 i .. 88 + 84 (i + 1).
    const auto px = device->ReadPixels(screen, 0, 0, W, H);
    // A set, because the many pixels of one dot must count as one row.
    std::set<int> dotRows;
    for (int y = 0; y < H; ++y)
        for (int x = W - 40; x < W; ++x) {
            const auto& p = px[static_cast<size_t>(y) * W + x];
            // The pixels are read with the bottom row first, so y is turned over: y = 639 is the
            // top line, 0.
            const int fromTop = H - 1 - y;
            // Matches the dot's amber; the low blue limit keeps out white text. A pixel at 300
            // from the top gives (300 - 88) / 84 = 2. Without the 88 limit, one at 60 would give
            // -28 / 84, which truncates to 0 and passes for the first row.
            if (p.r > 230 && p.g > 180 && p.g < 225 && p.b < 120 && fromTop >= 88) dotRows.insert((fromTop - 88) / 84);
        }
    // Equality also fails on a dot beside the read row b.
    EXPECT_EQ(dotRows, (std::set<int>{0, 2}));
    EXPECT_FALSE(control->_errorMessage->sceneObject()->activeSelf());

    // Hidden, not destroyed, so that the article is measured without the list behind it.
    control->sceneObject()->SetActive(false);
    auto* detail = NewsFeedTemplates::CreateDetail(root->sceneObject());
    detail->ForcedScaleRecursive(1);
    detail->SetState(news.items[0], false);
    Frames(4);
    const auto drawn =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "newsfeed_article.png");
    EXPECT_GT(drawn.height, 120);
    EXPECT_GT(drawn.width, W / 2);
    // The pages go before the search they follow.
    Engine::Object::DestroyImmediate(root->sceneObject());
    // Cleared so that the fixture's destructor does not destroy it a second time.
    root = nullptr;
}

} // namespace
} // namespace Morvane::Interface::NewsFeed
