// An article with every block kind, parsed and laid out as block views from
// the news templates and drawn by the GPU, pictures from the disk cache alone.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>

#include "common/AssetLocations.h"
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextImageBlock.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/MarkdownHelper.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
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

constexpr int W = 320, H = 880;

// Two headers, a paragraph, two numbered lines, two bullets, a picture, a rule and a banner make
// ten blocks before the closing sentence. The picture names the id "earth", under which the test
// caches its image.
const char* const kArticle = "## Earth at night\n\n"
                             "The **city lights** of our planet show *where people live*, as seen "
                             "[from orbit](https://example.org/earth).\n\n"
                             "### What to look for\n\n"
                             "1. Coastlines\n2. Rivers of light\n\n"
                             "* Europe\n* The Nile\n\n"
                             "![image](earth)\n\n"
                             "---\n\n"
                             "<!--BANNER:Quiz:q1-->\n\n"
                             "Take the quiz and find out more.";

class BlockViewsRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    BlockViewsRenderTest() : InterfaceScreenScene(W, H) {
        Engine::FontCatalog::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        // Called for its side effect: the dispatcher exists again right after the reset, before a
        // picture is requested.
        Morvane::Dispatcher::Instance();
        // Has to come before the provider is made and before Cached() fills the Media folder, so
        // that both work in this test's own directory.
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        // The test hands the same colour to MeasureDrawnPicture as bytes: 0.08, 0.11 and 0.19
        // times 255 are about 20, 28 and 48. Change both together, or the bare background counts
        // as drawn.
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.11f, 0.19f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        Morvane::AssetLocations::Reset();
        Styles::ResetForTests();
        // The table and the mode must be set before the test asks ColorByKey and FontSizeByKey for
        // the views' styles.
        Styles::Instance().Load(Styles::StyleTablePath);
        Styles::Instance().CurrentModeTag("normal");
        // Global text that the parse callback adds to links, so it is set before parsing and set
        // back in the destructor.
        MD::MarkdownHelper::LinkPostfix(" \xE2\x86\x97");
        NF::BlockTemplates::Register();
    }
    ~BlockViewsRenderTest() override {
        // The test clears root once it has destroyed the scene itself; after a skip or a failed
        // assertion the scene is still standing and goes here.
        if (root) Engine::Object::DestroyImmediate(root->sceneObject());
        Engine::Template::ClearCache();
        MD::MarkdownHelper::LinkPostfix("");
        Styles::ResetForTests();
        Engine::FontCatalog::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
    // A picture cut into three sizes and put straight into the disk cache.
    ImageMediaItemPtr Cached(const std::string& file, const std::string& id) {
        auto media = temp.Path() / "Media";
        std::filesystem::create_directories(media);
        auto cut = TestSupport::MediaPictureFixtures::Cut(file, id, temp.Path(), "http://127.0.0.1:9/f/");
        auto item = std::make_shared<const ImageMediaItem>(&cut.node);
        // The cached name is the id, an underscore and the file name, with the etag saved for the
        // same path. copy_file throws if the target exists, so an id can be cached once per
        // fixture.
        for (const MediaFile& f : *item->Content()->Thumbnails()) {
            std::string copy = (media / (id + "_" + *f.FileName)).string();
            std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
            Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
        }
        return item;
    }
    bool StepUntil(const std::function<bool()>& done) {
        // At most 600 steps of 1/60, ten seconds of scene time. The condition is asked before each
        // step and once more after the loop, so success on the last step still counts.
        for (int i = 0; i < 600 && !done(); ++i) {
            root->Layout(nullptr); // a plain root control: the views learn their size here
            player.Step(1.0 / 60);
            // Scene time alone does not help work done on other threads; the short sleep gives it
            // real time to finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    TestSupport::TempDir temp;
    // Owned by the scene; null after the test has destroyed it.
    Control* root = nullptr;
};

TEST_F(BlockViewsRenderTest, AnArticleWithEveryBlockKindFillsThePage) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    MD::MarkdownParser::Images images{Cached("earth.jpg", "earth")};
    auto bannerPicture = Cached("night.jpg", "night");
    auto blocks = MD::MarkdownParser::Parse(kArticle, &images, [](std::string& text, const std::string& url) {
        MD::MarkdownHelper::AddLinkPostfix(text, url);
    });
    ASSERT_GE(blocks.size(), 10u);

    CacheMediaDataProvider provider;
    std::vector<NF::InfoBlock*> views;
    std::vector<MediaPicture*> pictures;
    for (const auto& block : blocks) {
        // The template depends on the record's kind, and the casts below find the two kinds that
        // need a picture.
        auto original = NF::BlockProvider::Template(block.get(), NF::BlockProvider::TemplateType::NewsFeed);
        ASSERT_TRUE(original);
        auto* node = Engine::Instantiate(original, root->transform());
        auto* view = node->GetComponent<NF::InfoBlock>();
        ASSERT_TRUE(view);
        view->ForcedScaleRecursive(1);
        view->TopSpace(views.empty() ? 12 : 8);
        if (auto* picture = dynamic_cast<NF::TextImageBlock*>(view)) {
            // The provider is handed over before Init, which gives the view its record and with it
            // the picture to show.
            picture->MediaDataProvider(&provider);
            pictures.push_back(picture->_mediaPicture);
        }
        view->Init(block.get());
        if (auto* banner = dynamic_cast<NF::TextBannerBlock*>(view)) {
            // A banner record brings no picture or wording of its own here, so these are supplied
            // after Init.
            banner->SetState(&provider, bannerPicture, "How well do you know the night side?", "Start the quiz");
            pictures.push_back(banner->_mediaPicture);
        }
        views.push_back(view);
    }
    // One picture from the image block and one from the banner; the wait below indexes both.
    ASSERT_EQ(pictures.size(), 2u);
    Styles& styles = Styles::Instance();
    // Font sizes change how text wraps, so the styles are applied before the views are measured.
    Morvane::Interface::UIUtils::ChangeStyleRecursively(
        root->sceneObject(), [&](const std::string& k) { return styles.ColorByKey(k); },
        [&](const std::string& k) { return styles.FontSizeByKey(k); });
    float top = 0;
    // Stacks the views by hand: a view is measured at the page width, its top border is set to the
    // height used so far, and its own height is added for the next one.
    for (auto* view : views) {
        if (auto* text = dynamic_cast<NF::TextInfoBlock*>(view)) text->UpdateTextMaterial();
        view->UpdateSize(W, H);
        view->BorderMax.y = top;
        top += view->Height();
    }
    // A taller article would run off the page and make the measured height below meaningless.
    EXPECT_LE(top, H);
    // Both pictures reach the file for their size, from the disk alone.
    ASSERT_TRUE(StepUntil(
        [&] { return !pictures[0]->Downloading() && !pictures[1]->Downloading() && pictures[0]->ViewSize().x > 0; }));
    // Another half second of scene time, 30 / 60, after the loads have ended and before the page
    // is measured.
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60);
    root->Layout(nullptr);
    // A step of zero length takes in the last layout without moving time on.
    player.Step(0);
    // Written for review; the drawn article covers most of the height, from
    // the first header to the banner's button.
    const auto drawn =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "article_blocks.png");
    // Whole numbers: more than 660 of the 880 rows, and more than 240 of the 320 columns below.
    EXPECT_GT(drawn.height, H * 3 / 4);
    EXPECT_GT(drawn.width, W * 3 / 4);
    // The views give every shown picture back while the provider is still there.
    Engine::Object::DestroyImmediate(root->sceneObject());
    // Keeps the destructor from destroying the scene twice. The scene cannot be left to the
    // destructor, since the provider is a local and is gone by then.
    root = nullptr;
    EXPECT_EQ(provider.InUseCount(), 0u);
}

} // namespace
