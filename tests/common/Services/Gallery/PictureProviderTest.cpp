/*
 * Checks how gallery pictures are chosen by size, downloaded and handed over as textures. One test
 * calls the size choice directly with lists of widths and heights. The others put PNG bytes on the
 * fixture's server, ask for a picture by its id and run frames until the callback has stored the
 * texture. The image provider holds on to a pointer to the gallery, so each test declares the
 * gallery first and it is destroyed last. Request counts then show which downloads were shared or
 * left out.
 */
#include <gtest/gtest.h>

#include "GalleryFixtures.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "platform/Rendering/Texture2D.h"

namespace {

using namespace Morvane::Service::Gallery;

TEST(GalleryImageProviderTest, TheAttachmentSuitsTheScreenAndTheThumbnailIsTheNarrowest) {
    using Sizes = std::vector<std::pair<int, int>>;
    // The third argument of ChooseAttachment picks the expectation: false is compared with full,
    // true with thumb.
    struct Case {
        Sizes sizes;
        int target;
        const char *full, *thumb;
    };
    // With a target of 500 the thumbnail skips 320x200 and becomes 1024x640, the narrowest that
    // reaches it; with 2000 no width does, and the result is still 1024x640. Between two widths of
    // 640 the lower height wins, and the order of the list makes no difference.
    for (const Case& c : {Case{{{320, 200}, {1024, 640}, {2048, 1280}}, 1, "1024x640", "320x200"},
                          Case{{{2048, 1280}, {320, 200}, {1024, 640}}, 1, "1024x640", "320x200"},
                          Case{{{640, 480}, {640, 400}}, 1, "640x400", "640x400"},
                          Case{{{320, 200}, {1024, 640}}, 2000, "1024x640", "1024x640"},
                          Case{{{320, 200}, {1024, 640}, {2048, 1280}}, 500, "1024x640", "1024x640"}}) {
        EXPECT_EQ(GalleryImageProvider::ChooseAttachment(c.sizes, 1080, false, c.target).value_or(""), c.full);
        EXPECT_EQ(GalleryImageProvider::ChooseAttachment(c.sizes, 1080, true, c.target).value_or(""), c.thumb)
            << c.target;
    }
    EXPECT_FALSE(GalleryImageProvider::ChooseAttachment({}, 1080, true, 1));
}

class PictureProviderTest : public TestSupport::GalleryFixture {};

TEST_F(PictureProviderTest, TwoControlsOfOnePictureShareTheDownloadsAndGetTextures) {
    // The document names the size 320x160 while the bytes served for it hold a 32x16 picture. The
    // width of 32 checked below can therefore only come from the decoded bytes, not from the name.
    Serve("-/pic", Document("pic", {{"320x160", "image/png"}, {"1024x512", "image/png"}}));
    auto png = [](int w, int h) {
        Engine::Texture2D t(w, h, Engine::TextureFormat::RGBA32, false);
        return t.EncodeToPNG();
    };
    ServeBytes("cdn/pic/320x160", png(32, 16), "image/png");
    GalleryProvider gallery(Settings());
    GalleryImageProvider pictures(&gallery);
    std::vector<std::shared_ptr<Engine::Texture2D>> textures;
    // Both requests are made before any frame runs, so the second comes while the first is still
    // unanswered. That is what puts the sharing of downloads to the test.
    for (int i = 0; i < 2; ++i)
        pictures.GetTextureByMediaId("pic", true, [&](const std::string& id, auto texture) {
            EXPECT_EQ(id, "pic");
            textures.push_back(texture);
        });
    ASSERT_TRUE(FramesUntil([&] { return textures.size() == 2; }));
    ASSERT_TRUE(textures[0] && textures[1]);
    // One download must still give two separate texture objects, one for each control.
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_EQ(textures[0]->width(), 32);
    EXPECT_EQ(Count("/g/-/pic"), 1);
    EXPECT_EQ(Count("/g/cdn/pic/320x160"), 1);
    EXPECT_TRUE(pictures.HasMediaSizes("pic"));
    EXPECT_EQ(pictures.imagePath("pic", true).value_or(""), (cache_ / "Gallery" / "pic_320x160.png").string());
    EXPECT_EQ(pictures.imageContentType("pic", true).value_or(""), "image/png");
    // A document without sizes and a missing attachment give no answer; the control keeps its placeholder.
    Serve("-/nosize", Document("nosize", {{"full", "image/png"}}));
    bool answered = false;
    pictures.GetTextureByMediaId("nosize", true, [&](auto&, auto) { answered = true; });
    pictures.GetTextureByMediaId("pic", false, [&](auto&, auto) { answered = true; });
    // Waits until the missing attachment has been asked for and the document without sizes has
    // arrived. Checking the flag earlier would pass merely because nothing had happened yet; the
    // five further frames give a late callback time to show.
    ASSERT_TRUE(FramesUntil([&] { return Count("/g/cdn/pic/1024x512") == 1 && gallery.getMedia("nosize"); }));
    Frames(5);
    EXPECT_FALSE(answered);
}

} // namespace

namespace {

TEST_F(PictureProviderTest, AnItemFromAMediaListLoadsFromItsSourceWithoutADocument) {
    Engine::Texture2D t(40, 20, Engine::TextureFormat::RGBA32, false);
    ServeBytes("src/n1/320x160", t.EncodeToPNG(), "image/png");
    // Of the three thumbnails entries only "/320x160/" is a size. Its slashes are dropped to give
    // the key "320x160", while "x" and the number 5 are left out without failing the item.
    Morvane::Json edge = {{"cursor", "c7"},
                          {"node",
                           {{"id", "n1"},
                            {"shareUrl", "https://share.example/n1"},
                            {"copyright", {{"author", "Text author"}, {"url", "https://text.example"}}},
                            {"content",
                             {{"title", "Saturn"},
                              {"text", "Rings"},
                              {"mediaItem",
                               {{"sourceUrl", server_->Url("/g/src/n1")},
                                {"thumbnailContentType", "image/png"},
                                {"copyright", {{"author", "Image author"}, {"url", "https://image.example"}}},
                                {"thumbnails", Morvane::Json::array({"/320x160/", "x", 5})}}}}}}}};
    auto item = std::make_shared<const MediaItem>(MediaItem::FromEdge(edge));
    EXPECT_EQ(item->ID, "n1");
    EXPECT_EQ(item->Name.value_or(""), "Saturn");
    EXPECT_EQ(item->Cursor, "c7");
    ASSERT_EQ(item->Sizes.size(), 1u);
    EXPECT_EQ(item->Types.at("320x160"), "image/png");
    ASSERT_EQ(item->Links.size(), 2u);
    EXPECT_EQ(item->Links[0].Relations, (std::vector<std::string>{"author", "image"}));
    EXPECT_EQ(item->Links[1].Title.value_or(""), "Text author");
    EXPECT_TRUE(item->CanBeShared());

    GalleryProvider gallery(Settings());
    GalleryImageProvider pictures(&gallery);
    std::shared_ptr<Engine::Texture2D> texture;
    // Passing the item as the last argument spares the lookup by id: the address is built from
    // sourceUrl and the size, giving /g/src/n1/320x160.
    pictures.GetTextureByMediaId(
        "n1", true, [&](auto&, auto tex) { texture = tex; }, item);
    ASSERT_TRUE(FramesUntil([&] { return texture != nullptr; }));
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(Count("/g/src/n1/320x160"), 1);
    EXPECT_EQ(Count("/g/-/n1"), 0) << "the item is known; no document is fetched";
}

} // namespace
