// The block views made from the screens' templates: which view each record
// kind becomes, and the size rules of text, picture, banner and separator views.
#include "tests/common/Interface/InterfaceFixture.h"

#include <typeinfo>

#include "common/Interface/NewsFeedView/Blocks/BannerShade.h"
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Blocks/HeaderBlock.h"
#include "common/Interface/NewsFeedView/Blocks/OrderedListBlock.h"
#include "common/Interface/NewsFeedView/Blocks/SeparatorBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextImageBlock.h"
#include "common/Interface/NewsFeedView/Blocks/UnorderedListBlock.h"
#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/SeparatorBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/Template.h"
#include "tests/common/LogCapture.h"

namespace {

namespace NF = Morvane::Interface::NewsFeed;
namespace MD = Morvane::Markdown;
using namespace Morvane::Service::Media;
using Kind = NF::BlockProvider::TemplateType;

// Records the requests and answers none, so no picture arrives during a size check.
class SilentProvider : public IMediaDataProvider {
public:
    int requests = 0;
    int ExpiredDaysLimit() const override { return 30; }
    std::string DataFolderPath() const override { return {}; }
    int SimultaneousLoadsCount() const override { return 1; }
    void ClearOldData() override {}
    using IMediaDataProvider::LoadTexture;
    // The using line above keeps the interface's other overloads callable, which this override
    // would otherwise hide by name.
    void LoadTexture(const MediaFile&, const std::string&, bool, const LoadingArgsPtr&) override { ++requests; }
    void Unload(const TexturePtr&, bool) override {}
    // Denies the fast path, so a view cannot expect a picture at once.
    bool CanFastLoad(const MediaFile&, const std::string&) override { return false; }
};

// Builds a picture item from JSON, with one thumbnail of the given size. The size sets the aspect
// that the views work with; no image file stands behind it.
ImageMediaItemPtr Picture(int width, int height, bool withThumbnails = true) {
    Morvane::Json content = {{"langCode", "en"}, {"name", "earth"}, {"sourceUrl", "http://127.0.0.1:9/f/"}};
    // Without the key the item has no thumbnail list at all, which the views treat differently
    // from a list whose sizes are zero.
    if (withThumbnails)
        content["thumbnails"] = {{{"fileName", "earth_small.png"},
                                  {"etag", "\"e\""},
                                  {"width", width},
                                  {"height", height},
                                  {"length", 10},
                                  {"contentType", "image/png"}}};
    Morvane::Json node = {{"id", "earth"}, {"content", content}};
    return std::make_shared<const ImageMediaItem>(&node);
}

class BlockViewsTest : public TestSupport::InterfaceTest {
protected:
    BlockViewsTest() {
        // Make() looks templates up by record, so they have to be registered first.
        NF::BlockTemplates::Register();
        root = Root();
    }
    ~BlockViewsTest() override { Engine::Template::ClearCache(); }

    // The view of a record from a folder, at pixel scale 1.
    template <class View>
    View* Make(const MD::IBlock& record, Kind kind = Kind::NewsFeed) {
        // Gives null when there is no template for the record or when the instance lacks a View
        // component, so callers check the result before using it.
        auto original = NF::BlockProvider::Template(&record, kind);
        if (!original) return nullptr;
        auto* node = Engine::Instantiate(original, root->transform());
        auto* view = node->GetComponent<View>();
        // Scales the whole subtree, not just the view, so that the sizes of inner parts can be
        // compared as plain numbers.
        if (view) view->ForcedScaleRecursive(1);
        return view;
    }

    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    SilentProvider provider;
};

TEST_F(BlockViewsTest, EveryFolderMakesTheViewOfEachRecordKind) {
    MD::TextBlock text("t");
    MD::HeaderBlock header2("h", 2), header3("h", 3);
    MD::OrderedListBlock ordered("o", 1);
    MD::UnorderedListBlock unordered("u");
    MD::TextImageBlock picture("", false, "earth");
    MD::TextBannerBlock banner(MD::TextBannerBlockType::Quiz, "q");
    MD::SeparatorBlock separator;
    struct Case {
        const MD::IBlock* record;
        const std::type_info& view;
    };
    // Both header levels share one view class; they are listed separately because the level could
    // select another template.
    const Case cases[] = {{&text, typeid(NF::TextBlock)},
                          {&header2, typeid(NF::HeaderBlock)},
                          {&header3, typeid(NF::HeaderBlock)},
                          {&ordered, typeid(NF::OrderedListBlock)},
                          {&unordered, typeid(NF::UnorderedListBlock)},
                          {&picture, typeid(NF::TextImageBlock)},
                          {&banner, typeid(NF::TextBannerBlock)},
                          {&separator, typeid(NF::SeparatorBlock)}};
    // 7 is not one of the named folders; it has to lead to a usable set of views as well.
    for (Kind kind : {Kind::NewsFeed, Kind::Calendar, Kind::InfoCard, Kind::Quizzes, static_cast<Kind>(7)})
        for (const Case& c : cases) {
            auto* view = Make<NF::InfoBlock>(*c.record, kind);
            ASSERT_NE(view, nullptr) << static_cast<int>(kind) << " " << *NF::BlockProvider::TemplateName(c.record);
            // typeid of the dereferenced pointer gives the dynamic type, so a class derived from
            // the expected view would fail, where a dynamic_cast would let it pass.
            EXPECT_EQ(typeid(*view), c.view) << *NF::BlockProvider::TemplateName(c.record);
        }
}

TEST_F(BlockViewsTest, AnOrderedLineShowsItsNumberWithADot) {
    MD::OrderedListBlock record("fourth", 4);
    auto* view = Make<NF::OrderedListBlock>(record);
    ASSERT_NE(view, nullptr);
    // Set before Init and still in force after it, so Init must not reset the spaces.
    view->TopSpace(6);
    view->Init(&record);
    EXPECT_EQ(view->number->Text(), "4.");
    EXPECT_EQ(view->text->Text(), "fourth");
    // Number and text get the same top border; otherwise they would no longer start on one level.
    EXPECT_FLOAT_EQ(view->number->BorderMax.y, 6);
    EXPECT_FLOAT_EQ(view->text->BorderMax.y, 6);
}

TEST_F(BlockViewsTest, TheSpacesBecomeBordersOfTheViewsOwnParts) {
    MD::UnorderedListBlock line("u");
    MD::SeparatorBlock separator;
    auto* list = Make<NF::UnorderedListBlock>(line);
    auto* rule = Make<NF::SeparatorBlock>(separator);
    ASSERT_TRUE(list && rule);
    list->TopSpace(5), list->BottomSpace(7);
    rule->TopSpace(9), rule->BottomSpace(3);
    // The space above is read from the marker and the space below from the text, so both parts of
    // the line carry the spaces.
    EXPECT_FLOAT_EQ(list->marker->BorderMax.y, 5);
    EXPECT_FLOAT_EQ(list->text->BorderMin.y, 7);
    EXPECT_FLOAT_EQ(list->TopSpace(), 5);
    // A one-point rule with 9 above and 3 below is 13, made even.
    EXPECT_FLOAT_EQ(rule->Height(), 14);
    // UpdateSize copies the evened height into the design size, which is what the layout sees.
    rule->UpdateSize(320, 1000);
    EXPECT_FLOAT_EQ(rule->DesignSize.y, 14);
}

TEST_F(BlockViewsTest, AnEmptyTextIsOnlyItsSpaces) {
    MD::TextBlock record("");
    auto* view = Make<NF::TextBlock>(record);
    ASSERT_NE(view, nullptr);
    view->TopSpace(10), view->BottomSpace(6);
    view->Init(&record);
    // Init leaves the text material alone; UpdateTextMaterial is a separate step that the owner of
    // the view has to call.
    EXPECT_FALSE(view->IsMaterialSet());
    view->UpdateTextMaterial();
    EXPECT_TRUE(view->IsMaterialSet());
    view->UpdateSize(320, 1000);
    // 10 + 6, with no line height added for the empty text.
    EXPECT_FLOAT_EQ(view->Height(), 16);
    EXPECT_FLOAT_EQ(view->DesignSize.y, 16);
}

TEST_F(BlockViewsTest, ATextGrowsWithItsLines) {
    MD::TextBlock one("A line"), many("Many words that wrap onto several lines in a narrow column of text here");
    auto* a = Make<NF::TextBlock>(one);
    auto* b = Make<NF::TextBlock>(many);
    ASSERT_TRUE(a && b);
    a->Init(&one), b->Init(&many);
    // Both texts get the same narrow width of 160, so the difference in height comes from wrapping
    // alone.
    a->UpdateSize(160, 1000), b->UpdateSize(160, 1000);
    EXPECT_GT(a->Height(), 0);
    EXPECT_GT(b->Height(), 2 * a->Height());
    // Text heights are made even, like the rule's above. The cast drops a fraction, so this checks
    // the whole part.
    EXPECT_EQ(static_cast<int>(b->Height()) % 2, 0);
}

TEST_F(BlockViewsTest, APictureKeepsItsThumbnailsAspectAtTheViewsWidth) {
    MD::TextImageBlock record("", false, "earth");
    record.SetImage(Picture(1000, 500), "");
    auto* view = Make<NF::TextImageBlock>(record);
    ASSERT_NE(view, nullptr);
    // The template's side borders would narrow the picture; without them it gets the full 320 and
    // the numbers stay simple.
    view->_contentContainer->BorderMin.x = view->_contentContainer->BorderMax.x = 0;
    view->TopSpace(8), view->BottomSpace(4);
    view->MediaDataProvider(&provider);
    view->Init(&record);
    // Height over width, 500 / 1000, taken from the thumbnail at Init although no picture has been
    // loaded.
    EXPECT_FLOAT_EQ(view->_imageAspect, 0.5f);
    view->UpdateSize(320, 10000);
    // 320 * 0.5 = 160 for the picture; with the spaces 8 and 4 the view comes to 172.
    EXPECT_EQ(view->_mediaPictureContainer->DesignSize, Engine::Vector2(320, 160));
    EXPECT_FLOAT_EQ(view->_contentContainer->DesignSize.y, 160);
    EXPECT_FLOAT_EQ(view->Height(), 172);
    EXPECT_FLOAT_EQ(view->_picture->ModeProgress(), 1);
}

TEST_F(BlockViewsTest, ACaptionSitsBelowThePicture) {
    MD::TextImageBlock record("The Earth from space", true, "earth");
    record.SetImage(Picture(1000, 500), "The Earth from space");
    auto* view = Make<NF::TextImageBlock>(record);
    ASSERT_NE(view, nullptr);
    view->MediaDataProvider(&provider);
    view->Init(&record);
    view->UpdateSize(320, 10000);
    // The template's borders are kept here, so the expected width is worked out from them.
    const float inner = 320 - view->_contentContainer->BorderMin.x - view->_contentContainer->BorderMax.x;
    EXPECT_FLOAT_EQ(view->_mediaPictureContainer->DesignSize.x, inner);
    // The caption hangs from the top of the same container as the picture, so its top border has
    // to cover the picture's height, half its width, plus the editor's space.
    EXPECT_FLOAT_EQ(view->text->BorderMax.y, inner * 0.5f + view->_spaceBeforeText);
    EXPECT_GT(view->text->DesignSize.y, 0);
    // The picture's height is already part of the text's top border; adding it again would count
    // it twice.
    EXPECT_FLOAT_EQ(view->_contentContainer->DesignSize.y,
                    view->text->DesignSize.y + view->text->BorderMax.y + view->text->BorderMin.y);
}

TEST_F(BlockViewsTest, APictureWithoutThumbnailsKeepsItsAspectAndLogs) {
    struct Case {
        ImageMediaItemPtr image;
        int errors;
    };
    // A missing thumbnail list is logged once. A thumbnail of 0 by 0 and a missing image are
    // accepted silently, and in none of the three may the aspect change, so 0 / 0 must not reach
    // it.
    for (const Case& c : {Case{Picture(0, 0, false), 1}, Case{Picture(0, 0), 0}, Case{nullptr, 0}}) {
        // Made anew for each case, so an error logged by the first is not counted for the others.
        TestSupport::LogCapture log;
        MD::TextImageBlock record("caption", true, "earth");
        record.SetImage(c.image, "caption");
        auto* view = Make<NF::TextImageBlock>(record);
        ASSERT_NE(view, nullptr);
        // Read before Init, this is the aspect that came with the template.
        const float aspect = view->_imageAspect;
        view->MediaDataProvider(&provider);
        view->Init(&record);
        EXPECT_EQ(view->text->Text(), "caption");
        EXPECT_FLOAT_EQ(view->_imageAspect, aspect);
        EXPECT_EQ(log.CountStartingWith("TextImageBlock.Init: thumbnails is null!"), static_cast<size_t>(c.errors));
    }
}

TEST_F(BlockViewsTest, ABannerIsAPictureWithAShadedLowerHalfAndAHalfWidthButton) {
    MD::TextBannerBlock record(MD::TextBannerBlockType::Quiz, "q1");
    auto* view = Make<NF::TextBannerBlock>(record);
    ASSERT_NE(view, nullptr);
    // As with the plain picture, the side borders are cleared so that the banner spans the full
    // 320.
    view->_contentControl->BorderMin.x = view->_contentControl->BorderMax.x = 0;
    view->SetState(&provider, Picture(1000, 500), "", "Start");
    EXPECT_EQ(view->_buttonText->Text(), "Start");
    view->UpdateSize(320, 10000);
    // By its own aspect the 1000 by 500 picture would be 160 high. The banner uses 320 * 9 / 16 =
    // 180 whatever the picture's shape.
    EXPECT_EQ(view->_pictureControl->DesignSize, Engine::Vector2(320, 180));
    EXPECT_EQ(view->_picture->DesignSize, Engine::Vector2(320, 180));
    // The shade starts halfway down the picture, 180 / 2, and is as high as the half that remains.
    EXPECT_FLOAT_EQ(view->_gradient->BorderMax.y, 90);
    EXPECT_FLOAT_EQ(view->_gradient->DesignSize.y, 90);
    EXPECT_FLOAT_EQ(view->_button->DesignSize.x, 160);
    // Without text the button sits the editor's space below the picture.
    EXPECT_FLOAT_EQ(view->_button->BorderMax.y, 180 + view->_spaceAfterText);
    EXPECT_FLOAT_EQ(view->_background->BorderMax.y, 180);
    const float buttonHeight = view->_button->DesignSize.y;
    // The background starts where the picture ends and stops half a button short of the bottom, so
    // the button's lower half hangs over its edge.
    EXPECT_FLOAT_EQ(view->_background->BorderMin.y, buttonHeight / 2);
    EXPECT_FLOAT_EQ(view->_contentControl->DesignSize.y, 180 + view->_spaceAfterText + buttonHeight);
    EXPECT_FLOAT_EQ(view->Height(), view->_contentControl->DesignSize.y);
    // The shade is clear at its top edge and its own colour at its bottom edge.
    auto* shade = dynamic_cast<NF::BannerShade*>(view->_gradient);
    ASSERT_NE(shade, nullptr);
    // The shade's mesh is read below, so a frame has to run first to build it.
    Frame();
    const Engine::Mesh* mesh = shade->mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->colors().size(), 4u);
    ASSERT_EQ(mesh->vertices().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The quad reaches to both sides of y = 0, so a positive y marks its two top corners.
        const bool top = mesh->vertices()[i].y > 0;
        EXPECT_FLOAT_EQ(mesh->colors()[i].a, top ? 0 : shade->finalColor.a) << i;
    }
    // Without this a shade of alpha 0 would pass the loop above, its top and bottom being equally
    // clear.
    EXPECT_GT(shade->finalColor.a, 0.5f);
}

TEST_F(BlockViewsTest, ABannerTapCallsItsHandlerWhenThereIsOne) {
    MD::TextBannerBlock record(MD::TextBannerBlockType::Quiz, "q1");
    auto* view = Make<NF::TextBannerBlock>(record);
    ASSERT_NE(view, nullptr);
    // Raised on the button itself, as a tap would do, while ButtonClick is still empty; calling an
    // empty std::function would throw.
    view->_button->OnButtonClick.Raise(view->_button); // no handler: nothing else happens
    int taps = 0;
    view->ButtonClick = [&taps] { ++taps; };
    view->_button->OnButtonClick.Raise(view->_button);
    // One and not two: the tap made before the handler was set is not delivered later.
    EXPECT_EQ(taps, 1);
}

TEST_F(BlockViewsTest, LinkTapsPassThroughOnlyWhileEnabled) {
    MD::TextBlock record("<a href=\"https://example.org\">x</a>");
    auto* view = Make<NF::TextBlock>(record);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> links;
    // The view passes on the event of its inner text, so the test listens on the view and raises
    // on the text.
    view->OpenHref.Subscribe([&links](Morvane::Interface::SpriteText*, const Morvane::Interface::OpenHrefEventsArg& a) {
        links.push_back(a.Href);
    });
    Morvane::Interface::OpenHrefEventsArg link;
    link.Href = "https://example.org";
    view->text->OpenHref.Raise(view->text, link);
    // Hiding the view must stop the forwarding, and showing it again must restore it without
    // adding a second subscription. The first and third taps arrive once each: a tap let through
    // while hidden, or a doubled one, would make the list longer than two.
    view->sceneObject()->SetActive(false);
    view->text->OpenHref.Raise(view->text, link);
    view->sceneObject()->SetActive(true);
    view->text->OpenHref.Raise(view->text, link);
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.org", "https://example.org"}));
}

} // namespace
