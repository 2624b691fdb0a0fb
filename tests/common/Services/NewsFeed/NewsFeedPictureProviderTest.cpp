/*
 * Checks that the picture provider passes texture requests on to a media provider, and that it
 * makes its two placeholder materials once and then reuses them.
 */
#include "common/Services/NewsFeed/NewsFeedPictureProvider.h"

#include <gtest/gtest.h>

#include "platform/Resources/Resources.h"
#include "tests/common/Services/AdCore/AdFixtures.h"

namespace Morvane::Service::NewsFeed {
namespace {

TEST(NewsFeedPictureProvider, LoadsThroughTheMediaProviderWithOnlyTheCompletion) {
    TestSupport::AdCore::FakeMediaDataProvider media;
    NewsFeedPictureProvider pictures(&media);
    EXPECT_EQ(pictures.MediaDataProvider(), &media);
    int done = 0;
    const Media::MediaFile file("p.jpg", "\"e\"", 320, 160, 1000, "image/jpeg");
    pictures.GetTexture(file, "http://127.0.0.1/img/", [&done](const Media::MediaFile& f, const Media::TexturePtr& t) {
        // Counts only when the right file arrives together with a texture.
        done += (f.FileName == "p.jpg" && t != nullptr);
    });
    ASSERT_EQ(media.requests.size(), 1u);
    EXPECT_EQ(media.requests[0].sourceUrl, "http://127.0.0.1/img/");
    // The request's other callbacks stay unset, since the caller only gave one for completion.
    EXPECT_FALSE(media.requests[0].args->Assurance);
    EXPECT_FALSE(media.requests[0].args->LoadingStarted);
    media.Complete();
    EXPECT_EQ(done, 1);
    // Without a media provider the caller still hears that nothing came.
    NewsFeedPictureProvider none(nullptr);
    // A call with a texture would add 10 and one without adds 100, so 1 + 100 = 101 proves a
    // single call without a texture.
    none.GetTexture(file, "u", [&done](const Media::MediaFile&, const Media::TexturePtr& t) { done += t ? 10 : 100; });
    EXPECT_EQ(done, 101);
}

TEST(NewsFeedPictureProvider, EachKindOfPlaceholderIsMadeOnceWithThePackagedPicture) {
    // The skip comes before AddRoot, so a skipped run leaves no root behind.
    if (!Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha"))
        GTEST_SKIP() << "no packaged materials in this run";
    // The placeholders are drawn into the generated resources at build time.
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    // Placeholders need no media provider.
    NewsFeedPictureProvider pictures(nullptr);
    auto thumb = pictures.DummyMaterial(true);
    auto full = pictures.DummyMaterial(false);
    ASSERT_TRUE(thumb && full);
    EXPECT_NE(thumb, full);
    EXPECT_EQ(pictures.DummyMaterial(true), thumb);
    EXPECT_NE(thumb->mainTexture(), nullptr);
    EXPECT_NE(full->mainTexture(), nullptr);
    EXPECT_NE(thumb->mainTexture(), full->mainTexture()); // 300 px against the screen's size
    // Resource roots are shared by the whole process, so the added one must not reach later tests.
    Engine::Resources::Reset();
}

} // namespace
} // namespace Morvane::Service::NewsFeed
