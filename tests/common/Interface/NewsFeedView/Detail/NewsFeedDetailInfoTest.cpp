// The article view filled from a news item: its block views and spaces, the
// credits item, banners without data, and where a tapped link goes.
#include "tests/common/Interface/InterfaceFixture.h"

#include <cmath>
#include <map>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "platform/Scene/Template.h"
#include "tests/common/Services/AdCore/AdFixtures.h"

namespace {

namespace NF = Morvane::Interface::NewsFeed;
using Morvane::Service::Media::MediaLink;
using Morvane::Service::NewsFeed::NewsFeedItem;

// Fills a real article view with made-up news items and checks its blocks, sizes and link handling
// through its own fields. The fixture replaces the view's callbacks with ones that write to opened
// and errors, and answers item lookups from the items map, so tests steer the view by changing
// that map. SetNews builds the content; tests that check sizes then set the view's size and call
// OnLayout before reading item spaces. Tapped links enter through OnOpenHref and end as an opened
// address, a panel, a pop-up or a logged error.
std::shared_ptr<NewsFeedItem> Item(const std::string& id, const std::string& markdown,
                                   std::optional<std::vector<MediaLink>> links = std::nullopt) {
    auto item = std::make_shared<NewsFeedItem>(id);
    item->Title = "Title " + id;
    item->Date = Morvane::DateTime::FromUnixMilliseconds(1'719'187'200'000LL); // 2024-06-24
    item->SetDescription(markdown);
    item->SetLinks(std::move(links));
    return item;
}

class NewsFeedDetailInfoTest : public TestSupport::InterfaceTest {
protected:
    // Templates are registered first, so they are there when the view and its blocks are created.
    // The scale of 1 lets the checks compare sizes directly in design points.
    NewsFeedDetailInfoTest() {
        NF::BlockTemplates::Register();
        view = NF::NewsFeedDetailInfo::Create(Root()->sceneObject());
        view->ForcedScaleRecursive(1);
        view->forcedScale = 1;
        // The same six values as in the rules test, so the expected spaces can be compared between
        // the two.
        view->_spacing = {20, 4, 7, 30, 25, 15};
        view->LogError = [this](const std::string& line) { errors.push_back(line); };
        // The parts are joined as address, source and id, which is the form the checks compare.
        view->OpenLink = [this](const std::string& url, const std::string& source, const std::string& id) {
            opened.push_back(url + " " + source + " " + id);
        };
        // An id that is not in the map gives null, which stands for a news item that is not
        // stored.
        view->NewsItemById = [this](const std::string& id) {
            auto it = items.find(id);
            return it == items.end() ? nullptr : it->second;
        };
    }
    // Keeps templates cached during one test from being used in the next.
    ~NewsFeedDetailInfoTest() override { Engine::Template::ClearCache(); }

    // Covers only the article's blocks; the header, picture and credits are not in this list.
    std::vector<float> TopSpaces() const {
        std::vector<float> out;
        for (auto* v : view->_infoBlockViews) out.push_back(v->TopSpace());
        return out;
    }

    NF::NewsFeedDetailInfo* view = nullptr;
    std::vector<std::string> errors, opened;
    std::map<std::string, std::shared_ptr<NewsFeedItem>> items;
};

TEST_F(NewsFeedDetailInfoTest, TheBlocksAreSpacedAndTheCreditsFollowThem) {
    view->SetNews(Item("a", "Intro.\n\n* one\n* two\n\nAfter.\n\n## Part\n\nBody."), false);
    EXPECT_EQ(view->_title->Text(), "Title a");
    EXPECT_FALSE(view->_date->Text().empty());
    // The six blocks are text, two list items, text, a level 2 header and text: 0 at the start, 20
    // around the list, 4 inside it, 30 before the header and 7 after it.
    EXPECT_EQ(TopSpaces(), (std::vector<float>{0, 20, 4, 20, 30, 7}));
    // Item 0 is the header with title and date, item 1 the picture, items 2 to 7 the six blocks
    // and item 8 the credits. The number of blocks therefore moves the credits' index.
    EXPECT_EQ(view->ItemCount(0), 9);
    EXPECT_EQ(view->CreateItem(0, 2), view->_infoBlockViews[0]);
    EXPECT_EQ(view->CreateItem(0, 8), view->_copyrightControl);
    // No links: empty credits, only their two borders.
    view->size = {320, 480};
    // Item spaces depend on the view's width, so the layout has to run after the size is set and
    // before they are read.
    view->OnLayout();
    EXPECT_FLOAT_EQ(view->GetItemSpace(0, 8), 40);
    // The picture holder follows the aspect and the space below it.
    EXPECT_FLOAT_EQ(view->GetItemSpace(0, 1), 180 + 4);
    EXPECT_GT(view->GetItemSpace(0, 0), 24);

    // A second item replaces every block and the credits.
    view->SetNews(Item("b", "Only text.",
                       std::vector<MediaLink>{MediaLink(std::string("Ann"), "https://e.org/ann", {"author", "image"})}),
                  false);
    // One block and not seven: the old blocks are replaced, not added to.
    EXPECT_EQ(view->_infoBlockViews.size(), 1u);
    auto* credits = dynamic_cast<NF::TextInfoBlock*>(view->_copyrightControl);
    ASSERT_NE(credits, nullptr);
    EXPECT_NE(credits->text->Text().find("<a href=\"https://e.org/ann\">"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

// The view is reused from article to article: one without a picture must not keep the last one's.
TEST_F(NewsFeedDetailInfoTest, AnArticleWithoutAPictureGivesBackThePictureOfTheOneBefore) {
    TestSupport::AdCore::FakeMediaDataProvider provider;
    view->_mediaDataProvider = &provider;
    // Every request answered in the frame it came, each with a texture of its own.
    size_t handedOut = 0;
    // Requests are counted before they are answered, so handedOut is the number of textures given
    // to the view. Ten frames leave room for requests made over several frames.
    const auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            Frame();
            handedOut += provider.requests.size();
            provider.Complete();
        }
    };
    view->size = {320, 480};
    auto pictured = Item("a", "Text.");
    using Morvane::Service::Media::MediaFile;
    pictured->Image = Morvane::Service::Media::ImageContent(
        "en", "http://127.0.0.1:9/f/",
        std::vector<MediaFile>{MediaFile("earth_small.png", "\"e\"", 320, 180, 10, "image/png")});
    view->SetNews(pictured, false);
    view->OnLayout();
    frames();
    // This check and the next keep the last one from passing for nothing: if no picture was ever
    // asked for, 0 unloads would equal 0 textures.
    ASSERT_GT(handedOut, 0u) << "the first article's picture was never asked for";
    ASSERT_LT(size_t(provider.unloads), handedOut) << "no picture is held";
    view->SetNews(Item("b", "No picture."), false);
    view->OnLayout();
    frames();
    // Equality means that each texture handed out was given back, with none returned twice to hide
    // one still held.
    EXPECT_EQ(size_t(provider.unloads), handedOut) << "the picture of the article before is still held";
    // The provider is a local of this test and the view outlives it, so the pointer is cleared
    // before the provider goes.
    view->_mediaDataProvider = nullptr;
}

TEST_F(NewsFeedDetailInfoTest, TheFirstTwoActionsBecomeButtonsBesideTheDateOrBelowTheText) {
    using Morvane::Service::NewsFeed::NewsFeedAction;
    // Only the first two actions are considered. The second has no caption, so its button is
    // hidden, and the third does not move up into its place.
    view->Actions = [](NewsFeedItem&) {
        return std::optional<std::vector<NewsFeedAction>>({NewsFeedAction("Watch", "Video", "https://e.org/watch"),
                                                           NewsFeedAction("", "Web", "javascript:x()"),
                                                           NewsFeedAction("Third", "Web", "https://e.org/3")});
    };
    view->SetNews(Item("g", "Text."), false);
    auto* row = view->_buttonsContainer;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_firstText->Text(), "Watch");
    EXPECT_FALSE(row->_secondButton->sceneObject()->activeSelf()); // an empty caption shows no button
    // A button reports the source ButtonOld and passes its caption where a text link passes an id.
    row->_firstButton->OnClick({0, 0});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://e.org/watch ButtonOld Watch"}));

    view->size = {320, 480};
    view->OnLayout();
    // The full height the text takes: its own height and the borders above and below.
    const float text =
        view->_textControl->DesignSize.y + view->_textControl->BorderMin.y + view->_textControl->BorderMax.y;
    // In a tall view the buttons are centred below the text, so the header's height is the text
    // and the row together, rounded up.
    EXPECT_EQ(row->Anchor[0], Morvane::Interface::Control::CENTER);
    EXPECT_FLOAT_EQ(row->BorderMax.y, text);
    EXPECT_FLOAT_EQ(view->GetItemSpace(0, 0), std::ceil(text + row->DesignSize.y));
    view->size = {480, 320};
    view->OnLayout();
    // In a wide view the row moves to the right, level with the date, and the header no longer
    // needs the row's full height.
    EXPECT_EQ(row->Anchor[0], Morvane::Interface::Control::MAX_SIDE);
    EXPECT_LT(row->BorderMax.y, view->_date->BorderMax.y + view->_textControl->BorderMax.y + 1);
    EXPECT_LT(view->GetItemSpace(0, 0), std::ceil(text + row->DesignSize.y));

    // Without actions both buttons go and the header is the text alone.
    view->Actions = {};
    // The callback is now an empty function, which would throw if called, so the view has to take
    // it as no actions.
    view->SetNews(Item("h", "Text."), false);
    view->OnLayout();
    EXPECT_FALSE(row->IsAnyActive());
    // Worked out again, because the text was laid out anew for another article.
    const float alone =
        view->_textControl->DesignSize.y + view->_textControl->BorderMin.y + view->_textControl->BorderMax.y;
    EXPECT_FLOAT_EQ(view->GetItemSpace(0, 0), std::ceil(alone));
}

// No banner data is supplied, so the banner gets no view and no space while the rest of the
// article stays. The list item still gets its 20 after the text. The log line names the banner's
// type, its id and the article, so the faulty item can be found.
TEST_F(NewsFeedDetailInfoTest, ABannerWithoutItsDataIsLeftOutAndLogged) {
    view->SetNews(Item("c", "Before.\n\n<!--BANNER:Quiz:q9-->\n\n* item"), false);
    EXPECT_EQ(TopSpaces(), (std::vector<float>{0, 20}));
    for (auto* v : view->_infoBlockViews) {
        EXPECT_EQ(dynamic_cast<NF::TextBannerBlock*>(v), nullptr);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "There is no banner for block [Quiz]|[q9] in news item [c]");
}

TEST_F(NewsFeedDetailInfoTest, TappedLinksOpenOnlySafeAddressesOrAskForThePopUp) {
    view->SetNews(Item("d", "Text."), false);
    view->OnOpenHref(nullptr, "https://e.org/page");
    view->OnOpenHref(nullptr, "javascript:alert(1)");
    view->OnOpenHref(nullptr, "file:///etc/passwd");
    // A link in the text is reported with the source TextHref and the id of the article shown.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://e.org/page TextHref d"}));
    // A refused link is both counted and logged, and never reaches OpenLink.
    EXPECT_EQ(view->RefusedLinkCount(), 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "NewsFeedDetailInfo.OpenUrl: refused a link of an unknown kind: file:///etc/passwd");
    // Cleared so that the later count of errors starts from zero.
    errors.clear();

    // A panel that takes the link keeps it from the launch manager.
    std::vector<std::string> panels;
    // Returning true means the panel took the link. Here only type 2 does so, which is what the
    // quiz address is turned into, with abc as the id.
    view->OpenPanelByUrl = [&](int type, const std::string& source, const std::string& id) {
        panels.push_back(std::to_string(type) + " " + source + " " + id);
        return type == 2;
    };
    view->OnOpenHref(nullptr, "noctilo2://quiz/abc");
    EXPECT_EQ(panels, (std::vector<std::string>{"2 TextHref abc"}));
    // Still the one address from the beginning, so the quiz link was not opened a second way.
    EXPECT_EQ(opened.size(), 1u);

    // A news link with an attached planet asks for the pop-up; without the item it logs and opens nothing.
    std::vector<NF::HrefPlan> shown;
    view->ShowPopUp = [&](const NF::HrefPlan& plan) { shown.push_back(plan); };
    // As in the rules test, a key without data is returned unchanged.
    view->InternalLinks = [](const std::string& key) { return key == "objectID_n5" ? std::string("Planet|5") : key; };
    view->PopUpHooks.isObjectSuitable = [](const std::string&, const std::string&) { return true; };
    view->PopUpHooks.objectName = [](const std::string&, const std::string&) {
        return std::optional<std::string>("Mars");
    };
    // No title hook is set here, so the Read more caption has to come from this item through
    // NewsItemById.
    items["n5"] = Item("n5", "Linked.");
    view->OnOpenHref(nullptr, "noctilo2://news/n5");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0].object && shown[0].readMore);
    EXPECT_EQ(shown[0].object->url, "self://select/type=Planet&objectID=5");
    EXPECT_EQ(shown[0].readMore->caption, "Title n5");
    items.clear();
    view->OnOpenHref(nullptr, "noctilo2://news/n5");
    // No second pop-up: without the stored item there is no title, and the tap ends in the log
    // line alone.
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "NewsFeedDetailInfo.OnOpenHref: One of the button names is empty. Mars |  | ");
}

TEST_F(NewsFeedDetailInfoTest, OnlyAnArticleOpenedFromOutsideFollowsItsItemsChanges) {
    using Morvane::Service::NewsFeed::ChangedNews;
    // The stored version has two blocks and the old text one, so the block count alone tells
    // whether the article was filled again.
    items["e"] = Item("e", "New text.\n\n* and a list");
    struct Case {
        const char* what;
        bool external, saved, modified;
        // Maps an item's id to two flags: the first marks it as removed, the second as changed.
        ChangedNews changes;
        size_t blocks;
    };
    // Each row after the first alters one value of the first, so every condition is shown to be
    // needed by itself.
    const Case cases[] = {
        {"changed", true, true, true, {{"e", {false, true}}}, 2},
        {"opened from the feed", false, true, true, {{"e", {false, true}}}, 1},
        {"removed", true, true, true, {{"e", {true, true}}}, 1},
        {"not marked changed", true, true, true, {{"e", {false, false}}}, 1},
        {"another item", true, true, true, {{"f", {false, true}}}, 1},
        {"nothing stored", true, false, true, {{"e", {false, true}}}, 1},
        {"nothing modified", true, true, false, {{"e", {false, true}}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the old text back before each case, so a refill in one row cannot affect the next.
        view->SetNews(Item("e", "Old text."), c.external);
        view->OnNewsFeedItemsUpdated(c.saved, c.modified, false, c.changes);
        EXPECT_EQ(view->_infoBlockViews.size(), c.blocks);
    }
}

} // namespace
