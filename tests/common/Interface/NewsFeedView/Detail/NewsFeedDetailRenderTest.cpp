// An article drawn by the GPU: header, main picture from the disk cache,
// blocks and credits, in a small portrait column, and a news link's pop-up.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>

#include "common/AssetLocations.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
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

const char* const kArticle = "The **city lights** of our planet show where people live, as seen "
                             "[from orbit](noctilo2://news/n5).\n\n"
                             "## What to look for\n\n"
                             "* Coastlines\n* Rivers of light\n\n"
                             "Look again after midnight.";

class NewsFeedDetailRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    NewsFeedDetailRenderTest() : InterfaceScreenScene(W, H) {
        Engine::FontCatalog::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.11f, 0.19f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        Morvane::AssetLocations::Reset();
        Styles::ResetForTests();
        Styles::Instance().Load(Styles::StyleTablePath);
        Styles::Instance().CurrentModeTag("normal");
        MD::MarkdownHelper::LinkPostfix(" \xE2\x86\x97");
        NF::BlockTemplates::Register();
    }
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
        auto cut = TestSupport::MediaPictureFixtures::Cut(file, id, temp.Path(), "http://127.0.0.1:9/f/");
        auto item = std::make_shared<const ImageMediaItem>(&cut.node);
        for (const MediaFile& f : *item->Content()->Thumbnails()) {
            std::string copy = (media / (id + "_" + *f.FileName)).string();
            std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
            Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
        }
        return *item->Content();
    }
    // Steps until the picture has its file for its size, then lets it fade in.
    void Draw(Morvane::Service::Media::MediaPicture* picture) {
        for (int i = 0; i < 600 && (picture->Downloading() || picture->ViewSize().x <= 0); ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 40; ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
        }
    }

    TestSupport::TempDir temp;
    Control* root = nullptr;
};

TEST_F(NewsFeedDetailRenderTest, AnArticleShowsItsPartsAndANewsLinksPopUp) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    CacheMediaDataProvider provider;
    auto item = std::make_shared<Morvane::Service::NewsFeed::NewsFeedItem>("earth");
    item->Title = "Earth at night";
    item->Date = Morvane::DateTime::FromUnixMilliseconds(1'719'187'200'000LL);
    item->Image = Cached("earth.jpg", "earth");
    item->SetDescription(std::string(kArticle));
    item->SetLinks(
        std::vector<MediaLink>{MediaLink(std::string("Orbit team"), "https://example.org/crew", {"author", "image"})});
    auto* view = NF::NewsFeedDetailInfo::Create(root->sceneObject());
    view->ForcedScaleRecursive(1);
    view->_mediaDataProvider = &provider;
    view->Actions = [](Morvane::Service::NewsFeed::NewsFeedItem&) {
        using Morvane::Service::NewsFeed::NewsFeedAction;
        return std::optional<std::vector<NewsFeedAction>>(
            {NewsFeedAction("Watch", "Video", "https://e.org/w"), NewsFeedAction("Read on", "Web", "https://e.org/r")});
    };
    view->SetNews(item, false);
    Draw(view->_mediaPicture);
    ASSERT_FALSE(view->_mediaPicture->LoadingFailed());
    const auto drawn =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "article_portrait.png");
    // The article fills the column from the title down past the picture.
    EXPECT_GT(drawn.height, H * 3 / 4);
    EXPECT_GT(drawn.width, W * 3 / 4);

    // The news link carries a planet: its pop-up opens under the link and its object button selects it.
    std::vector<std::string> opened;
    view->OpenLink = [&](const std::string& url, const std::string& source, const std::string& id) {
        opened.push_back(url + " " + source + " " + id);
    };
    view->InternalLinks = [](const std::string& key) { return key == "objectID_n5" ? std::string("Planet|5") : key; };
    view->PopUpHooks.isObjectSuitable = [](const std::string&, const std::string&) { return true; };
    view->PopUpHooks.objectName = [](const std::string&, const std::string&) {
        return std::optional<std::string>("Show Mars");
    };
    auto linked = std::make_shared<Morvane::Service::NewsFeed::NewsFeedItem>("n5");
    linked->Title = "Mars at opposition";
    view->NewsItemById = [&](const std::string& id) { return id == "n5" ? linked : nullptr; };
    auto* paragraph = dynamic_cast<NF::TextInfoBlock*>(view->_infoBlockViews.at(0));
    ASSERT_NE(paragraph, nullptr);
    view->OnOpenHref(paragraph->text, "noctilo2://news/n5", 0);
    for (int i = 0; i < 3; ++i) {
        root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    ASSERT_TRUE(view->_popUp->sceneObject()->activeSelf());
    EXPECT_TRUE(view->_popUp->_firstInSkyButton->sceneObject()->activeSelf());
    EXPECT_FALSE(view->_popUp->_secondInSkyButton->sceneObject()->activeSelf());
    EXPECT_EQ(view->_popUp->_reedMoreButton->_caption->Text(), "Mars at opposition");
    EXPECT_GT(view->_popUp->BorderMax.y, paragraph->BorderMax.y);
    TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "article_popup.png");
    view->_popUp->_firstInSkyButton->_button->OnButtonClick.Raise(view->_popUp->_firstInSkyButton->_button);
    EXPECT_EQ(opened, (std::vector<std::string>{"self://select/type=Planet&objectID=5 TextHref earth"}));
    EXPECT_FALSE(view->_popUp->sceneObject()->activeSelf());
    Engine::Object::DestroyImmediate(root->sceneObject());
    root = nullptr;
    EXPECT_EQ(provider.InUseCount(), 0u);
}

} // namespace
