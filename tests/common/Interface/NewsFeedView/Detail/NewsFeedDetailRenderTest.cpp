// An article drawn by the GPU: header, main picture from the disk cache,
// blocks and credits, in a small portrait column, and a news link's pop-up;
// then the feed screen's article page on a landscape screen with a side
// cut-out and a bottom inset.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>
#include <optional>

#include "common/AssetLocations.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Interface/Styles.h"
#include "common/Markdown/MarkdownHelper.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Scene/Template.h"
#include "platform/Text/FontCatalog.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/common/TempDir.h"

namespace {

namespace NF = Morvane::Interface::NewsFeed;
namespace MD = Morvane::Markdown;
using namespace Morvane::Service::Media;
using Morvane::Interface::Control;
using Morvane::Interface::Styles;

constexpr int W = 320, H = 480;

// Both tests lean on this text. The intro paragraph must come first, because the portrait test
// takes block 0 as a TextInfoBlock; its link must keep the href that the test passes to
// OnOpenHref; and the landscape test expects at least four text blocks at the end of the scroll.
const char* const kArticle = "The **city lights** of our planet show where people live, as seen "
                             "[from orbit](noctilo2://news/n5).\n\n"
                             "## What to look for\n\n"
                             "* Coastlines\n* Rivers of light\n\n"
                             "Look again after midnight.";

class NewsFeedDetailRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    // Process-wide state is reset before it is filled, so nothing from an earlier test shows
    // through. The dispatcher is created again at once, and the cache path points into the test's
    // own folder before any picture is asked for.
    explicit NewsFeedDetailRenderTest(int w = W, int h = H) : InterfaceScreenScene(w, h) {
        Engine::FontCatalog::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.11f, 0.19f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        // One design unit is one pixel, and the anchors stretch the root over the screen. The
        // checks in pixels depend on both.
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        Morvane::AssetLocations::Reset();
        Styles::ResetForTests();
        Styles::Instance().Load(Styles::StyleTablePath);
        Styles::Instance().CurrentModeTag("normal");
        MD::MarkdownHelper::LinkPostfix(" \xE2\x86\x97");
        NF::BlockTemplates::Register();
    }
    // A test that runs to its end has already destroyed the tree and set root to null; after a
    // skip the tree is still here and goes first, before the templates and styles it was built
    // from.
    ~NewsFeedDetailRenderTest() override {
        if (root) Engine::Object::DestroyImmediate(root->sceneObject());
        Engine::Template::ClearCache();
        MD::MarkdownHelper::LinkPostfix("");
        Styles::ResetForTests();
        Engine::FontCatalog::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
    // The picture cut into sizes, put straight into the disk cache under the news id.
    ImageContent Cached(const std::string& file, const std::string& id) {
        auto media = temp.Path() / "Media";
        std::filesystem::create_directories(media);
        // The fixture starts no server at the address given here, so the picture has to come from
        // the copies made below.
        auto cut = TestSupport::MediaPictureFixtures::Cut(file, id, temp.Path(), "http://127.0.0.1:9/f/");
        auto item = std::make_shared<const ImageMediaItem>(&cut.node);
        for (const MediaFile& f : *item->Content()->Thumbnails()) {
            // A cached file is named by the news id, an underscore and the file's own name: id
            // "earth" and file "a.jpg" give "earth_a.jpg". An article with another id would not
            // find it.
            std::string copy = (media / (id + "_" + *f.FileName)).string();
            std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
            // The ETag is taken from the same MediaFile that the article will carry, so the copy
            // and the article agree on the version.
            Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
        }
        return *item->Content();
    }
    // Steps until the picture has its file for its size, then lets it fade in.
    void Draw(Morvane::Service::Media::MediaPicture* picture) {
        // The size is tested as well as the download, since before the first layout the picture
        // has no size and may not have begun loading. The sleep gives background work real time.
        // After 600 steps the loop just ends, so callers check LoadingFailed themselves.
        for (int i = 0; i < 600 && (picture->Downloading() || picture->ViewSize().x <= 0); ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // 40 steps are two thirds of a second on the player's clock; nothing is awaited from other
        // threads any more, so there is no sleep.
        for (int i = 0; i < 40; ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
        }
    }

    // The article of both pictures, its picture taken from the disk cache.
    std::shared_ptr<Morvane::Service::NewsFeed::NewsFeedItem> Article() {
        // The id has two more uses: it is the prefix of the cached picture's files, and it comes
        // back as the last argument of OpenLink when a link in this article is followed.
        auto item = std::make_shared<Morvane::Service::NewsFeed::NewsFeedItem>("earth");
        item->Title = "Earth at night";
        item->Date = Morvane::DateTime::FromUnixMilliseconds(1'719'187'200'000LL);
        item->Image = Cached("earth.jpg", "earth");
        item->SetDescription(std::string(kArticle));
        item->SetLinks(std::vector<MediaLink>{
            MediaLink(std::string("Orbit team"), "https://example.org/crew", {"author", "image"})});
        return item;
    }
    static std::optional<std::vector<Morvane::Service::NewsFeed::NewsFeedAction>>
    TwoActions(Morvane::Service::NewsFeed::NewsFeedItem&) {
        using Morvane::Service::NewsFeed::NewsFeedAction;
        // The same two actions for whatever article is passed in. They give the header its
        // buttons, without which the landscape test has no button container to measure.
        return std::optional<std::vector<NewsFeedAction>>(
            {NewsFeedAction("Watch", "Video", "https://e.org/w"), NewsFeedAction("Read on", "Web", "https://e.org/r")});
    }

    // As a member it is destroyed after the destructor's body, so the cache folder still exists
    // while the tree is taken down.
    TestSupport::TempDir temp;
    // Points into the scene tree; whoever destroys the tree early must set this to null, or the
    // destructor would destroy it a second time.
    Control* root = nullptr;
};

// A phone on its side: a 40 px cut-out on the left, a 24 px bar at the bottom.
constexpr int LW = 480, LH = 320, kCut = 40, kBottom = 24;

// Puts the same fixture on a screen with insets. The base constructor builds only the bare root;
// the page is created in the test body, when the insets are already in force.
class NewsFeedDetailLandscapeTest : public NewsFeedDetailRenderTest {
protected:
    NewsFeedDetailLandscapeTest() : NewsFeedDetailRenderTest(LW, LH) {
        Morvane::SafeZones::ResetForTests();
        // Left comes first and bottom last. With the factor of 1 on each side set below, the page
        // sees exactly 40 and 24, the numbers the test calculates with.
        Morvane::SafeZones::CustomInsets() = [] { return std::optional<Morvane::Insets>({kCut, 0, 0, kBottom}); };
        Morvane::SafeZones::CustomDesignInsetsFactor() = [] {
            return std::optional<Morvane::Insets>(Morvane::Insets(1, 1, 1, 1));
        };
    }
    // The inset hooks are process-wide and would otherwise reach the tests that follow.
    ~NewsFeedDetailLandscapeTest() override { Morvane::SafeZones::ResetForTests(); }

    // A control's box in screen pixels, x from the left and y from the top.
    struct Box {
        float left, right, top, bottom;
    };
    static Box BoxOf(const Control* c) {
        // Positions count from the screen's centre with y upwards, and mark the control's middle.
        // A control at (20, 12) of size 440 by 296 gives left 20 + 240 - 220 = 40, right 480, top
        // 160 - 12 - 148 = 0 and bottom 296, which is the safe area itself. Valid only for a scale
        // of 1 on the LW by LH screen.
        const float left = c->position.x + LW / 2.f - c->size.x / 2, top = LH / 2.f - c->position.y - c->size.y / 2;
        return {left, left + c->size.x, top, top + c->size.y};
    }
    // Pixels of the rows from the top [top, bottom) and columns [left, right) within tolerance of colour c.
    int CountNear(const std::vector<Engine::Color32>& px, int left, int right, int top, int bottom,
                  Engine::Color32 c) const {
        int n = 0;
        // Clamping to the screen lets a caller pass a box that reaches past its edges.
        for (int y = std::max(0, top); y < std::min(LH, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(LW, right); ++x) {
                // The pixels are stored from the bottom row up, so the top row, y = 0, is read
                // from row 319.
                const auto& p = px[static_cast<size_t>(LH - 1 - y) * LW + x];
                // Each channel may differ by up to 6 and alpha is ignored; the comparison adds 0
                // or 1 to the count.
                n += std::abs(p.r - c.r) <= 6 && std::abs(p.g - c.g) <= 6 && std::abs(p.b - c.b) <= 6;
            }
        return n;
    }
};

TEST_F(NewsFeedDetailRenderTest, AnArticleShowsItsPartsAndANewsLinksPopUp) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    CacheMediaDataProvider provider;
    auto item = Article();
    auto* view = NF::NewsFeedDetailInfo::Create(root->sceneObject());
    view->ForcedScaleRecursive(1);
    // The provider and the actions go in before SetNews, so they are there when the article is
    // filled in.
    view->_mediaDataProvider = &provider;
    view->Actions = TwoActions;
    view->SetNews(item, false);
    Draw(view->_mediaPicture);
    ASSERT_FALSE(view->_mediaPicture->LoadingFailed());
    // The colour is the camera's background in bytes: 0.08, 0.11 and 0.19 times 255 give 20, 28
    // and 48. A change to one must be made to the other.
    const auto drawn =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "article_portrait.png");
    // The article fills the column from the title down past the picture.
    EXPECT_GT(drawn.height, H * 3 / 4);
    EXPECT_GT(drawn.width, W * 3 / 4);

    // The news link carries a planet: its pop-up opens under the link and its object button selects it.
    std::vector<std::string> opened;
    // The three arguments are joined into one string, so a single comparison later checks the
    // address, the source and the article together.
    view->OpenLink = [&](const std::string& url, const std::string& source, const std::string& id) {
        opened.push_back(url + " " + source + " " + id);
    };
    // The key is built from the linked news id. The answer holds type and object id split by a
    // bar, and returns as type=Planet&objectID=5 in the address that is opened. Other keys come
    // back unchanged.
    view->InternalLinks = [](const std::string& key) { return key == "objectID_n5" ? std::string("Planet|5") : key; };
    view->PopUpHooks.isObjectSuitable = [](const std::string&, const std::string&) { return true; };
    view->PopUpHooks.objectName = [](const std::string&, const std::string&) {
        return std::optional<std::string>("Show Mars");
    };
    auto linked = std::make_shared<Morvane::Service::NewsFeed::NewsFeedItem>("n5");
    linked->Title = "Mars at opposition";
    // The linked article is found by its id, and its title becomes the caption of the read-more
    // button. The lambda holds linked by reference, which is valid because the tree is destroyed
    // before the test body ends.
    view->NewsItemById = [&](const std::string& id) { return id == "n5" ? linked : nullptr; };
    auto* paragraph = dynamic_cast<NF::TextInfoBlock*>(view->_infoBlockViews.at(0));
    ASSERT_NE(paragraph, nullptr);
    // Called directly in place of a tap on the text, with the same href as in kArticle.
    view->OnOpenHref(paragraph->text, "noctilo2://news/n5", 0);
    // The pop-up needs some frames to be laid out before its place and its pixels mean anything.
    for (int i = 0; i < 3; ++i) {
        root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    ASSERT_TRUE(view->_popUp->sceneObject()->activeSelf());
    EXPECT_TRUE(view->_popUp->_firstInSkyButton->sceneObject()->activeSelf());
    // The link resolves to a single object, so the second object button stays hidden.
    EXPECT_FALSE(view->_popUp->_secondInSkyButton->sceneObject()->activeSelf());
    EXPECT_EQ(view->_popUp->_reedMoreButton->_caption->Text(), "Mars at opposition");
    // BorderMax.y grows downwards, so the pop-up begins lower than the top of the paragraph.
    EXPECT_GT(view->_popUp->BorderMax.y, paragraph->BorderMax.y);
    TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "article_popup.png");
    view->_popUp->_firstInSkyButton->_button->OnButtonClick.Raise(view->_popUp->_firstInSkyButton->_button);
    // The last word is the article being read, earth, and not the linked n5.
    EXPECT_EQ(opened, (std::vector<std::string>{"self://select/type=Planet&objectID=5 TextHref earth"}));
    EXPECT_FALSE(view->_popUp->sceneObject()->activeSelf());
    // The tree must go while the provider, a local of this test, still exists. Only then can the
    // count of zero show that the view gave back every picture it held.
    Engine::Object::DestroyImmediate(root->sceneObject());
    root = nullptr;
    EXPECT_EQ(provider.InUseCount(), 0u);
}

TEST_F(NewsFeedDetailLandscapeTest, ThePageKeepsOutOfTheCutOutFillsItsPictureAndEndsAboveTheBottomInset) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    CacheMediaDataProvider provider;
    // Registered in each test that builds a page, since the fixture's destructor clears the
    // template cache.
    NF::NewsFeedTemplates::Register();
    auto* page = NF::NewsFeedTemplates::CreateDetail(root->sceneObject());
    page->ForcedScaleRecursive(1);
    auto* view = page->_info;
    view->_mediaDataProvider = &provider;
    view->Actions = TwoActions;
    // Here the article goes in through the page and reaches the inner view from there, unlike the
    // portrait test, which fills the view itself.
    page->SetState(Article(), false);
    Draw(view->_mediaPicture);
    ASSERT_FALSE(view->_mediaPicture->LoadingFailed());
    TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "article_landscape.png");
    const auto top = device->ReadPixels(screen, 0, 0, LW, LH);
    // Column 1 at half height lies within the 40 px cut-out, so this is the page's ground as it
    // was really drawn, and the later counts compare against it.
    const auto ground = top[static_cast<size_t>(LH / 2) * LW + 1];

    // Nothing but the page's ground in the cut-out; every shown part inside the safe columns.
    EXPECT_EQ(CountNear(top, 0, kCut, 0, LH, ground), kCut * LH) << "something drawn under the cut-out";
    for (const auto& entry : view->VisibleItems()) {
        const Box b = BoxOf(entry.second.get());
        EXPECT_GE(b.left, kCut - 0.5f) << "item " << entry.first.second;
        EXPECT_LE(b.right, LW + 0.5f) << "item " << entry.first.second;
    }
    // The header holds its title on one line and the two buttons beside the date, inside the column.
    ASSERT_TRUE(view->_buttonsContainer->IsAnyActive());
    const Box header = BoxOf(view->_viewItemControl), buttons = BoxOf(view->_buttonsContainer);
    EXPECT_LE(buttons.right, LW + 0.5f);
    // Measured from the end of the date's text and not of its control, which may be wider than the
    // words.
    EXPECT_GT(buttons.left, BoxOf(view->_date).left + view->_date->GetTextWidth(view->_date->Text()));
    EXPECT_LT(buttons.top, BoxOf(view->_date).bottom) << "the buttons are not beside the date";
    EXPECT_LE(view->_title->_realTextWidth, header.right - header.left);

    // The picture spans the column and, where it shows below the header, covers it with the picture.
    const Box holder = BoxOf(view->_pictureControl);
    EXPECT_NEAR(holder.right - holder.left, LW - kCut, 1);
    const Box picture = BoxOf(view->_mediaPicture->sceneObject()->GetComponent<Control>());
    // Rounding the top up and the bottom down leaves only rows that the picture covers whole; what
    // lies below the screen is cut off.
    const int shownTop = static_cast<int>(std::ceil(picture.top)), shownBottom = std::min(LH, int(picture.bottom));
    ASSERT_GT(shownBottom - shownTop, 40) << "the picture hardly shows below the header";
    const int area = (shownBottom - shownTop) * (LW - kCut);
    // One percent is allowed for picture pixels that happen to be near the ground colour. With 120
    // rows shown the area is 120 * 440 = 52800, so fewer than 528 may match.
    EXPECT_LT(CountNear(top, kCut, LW, shownTop, shownBottom, ground), area / 100) << "the picture leaves gaps";

    // Scrolled to its end the credits stop at the bottom inset, not at the screen's edge.
    view->ScrollToPos(1e6f, false, false);
    for (int i = 0; i < 3; ++i) {
        root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "",
                                     "article_landscape_end.png");
    const auto end = device->ReadPixels(screen, 0, 0, LW, LH);
    // Each shown text block holds its whole text: the width it wraps to and the height it was given.
    int texts = 0;
    for (const auto& entry : view->VisibleItems())
        if (auto* block = dynamic_cast<NF::TextInfoBlock*>(entry.second.get())) {
            ++texts;
            const Box b = BoxOf(block);
            EXPECT_LE(block->text->_realTextWidth, b.right - b.left + 0.5f) << block->text->Text();
            EXPECT_LE(block->text->_realTextHeight, b.bottom - b.top + 0.5f) << block->text->Text();
        }
    // Without a least count the loop above would also pass with no text block shown at all.
    EXPECT_GE(texts, 4) << "the paragraphs, the header and the list items were not all shown";
    const Box credits = BoxOf(view->_copyrightControl);
    // The safe area ends at 320 - 24 = 296 from the top.
    EXPECT_NEAR(credits.bottom, LH - kBottom, 1.5);
    EXPECT_EQ(CountNear(end, 0, kCut, 0, LH, ground), kCut * LH) << "something drawn under the cut-out at the end";
    // Asked again because scrolling has brought in items that the first pass never saw.
    for (const auto& entry : view->VisibleItems()) {
        const Box b = BoxOf(entry.second.get());
        EXPECT_GE(b.left, kCut - 0.5f) << "item " << entry.first.second;
        EXPECT_LE(b.right, LW + 0.5f) << "item " << entry.first.second;
    }
    Engine::Object::DestroyImmediate(root->sceneObject());
    root = nullptr;
    EXPECT_EQ(provider.InUseCount(), 0u);
}

} // namespace
