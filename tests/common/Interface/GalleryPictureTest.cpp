/*
 * Checks how a picture is scaled into a control, which placeholder suits a size, and how
 * GalleryPicture swaps its placeholder for loaded images. The picture tests use a source that only
 * stores requests; the test calls the stored handlers itself, so it decides when and in which
 * order answers arrive. The last test loads the placeholder files to confirm that their real sizes
 * match the paths chosen.
 */
#include "InterfaceFixture.h"

#include <map>

#include "common/Interface/Controls/GalleryPicture.h"
#include "common/Interface/Controls/IPictureSource.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/Sprite.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace {

using Engine::Vector2;
using namespace Morvane::Interface;

// The tolerance lets the table write 66.667 for two thirds of 100.
void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
}

// Filling a 100 by 100 control with a 200 by 100 texture shows half its width: divisor 2, offset
// (2 - 1) / 2 = 0.5. Fitting shows all of it at 100 by 50. Halfway between, the divisor is 1.5,
// the offset 0.25 and the height 100 / 1.5 = 66.667. The first CALINFO case expects the fill
// divisors times 1.1.
TEST(ScalerHelperTest, AWideTextureInASquareControl) {
    struct Case {
        int mode;
        float progress;
        Vector2 divisor, offset, size;
    };
    const Vector2 texture(200, 100), control(100, 100);
    for (const Case& c :
         {Case{ASPECT_FILL, 0, {2, 1}, {0.5f, 0}, {100, 100}}, Case{ASPECT_FIT, 0, {1, 1}, {0, 0}, {100, 50}},
          Case{ASPECT_FILL_TO_FIT, 0.5f, {1.5f, 1}, {0.25f, 0}, {100, 66.667f}},
          Case{ASPECT_FILL_TO_FIT, 0, {2, 1}, {0.5f, 0}, {100, 100}},
          Case{ASPECT_FILL_TO_FIT, 1, {1, 1}, {0, 0}, {100, 50}},
          Case{ASPECT_FILL_TO_FIT_CALINFO, 0, {2.2f, 1.1f}, {0.6f, 0.05f}, {100, 100}},
          Case{SCALE_FILL, 0, {1, 1}, {0, 0}, {200, 100}}, Case{ASPECT_FILLPIXELPERF, 0, {2, 1}, {0.5f, 0}, {100, 100}},
          Case{ASPECT_FILLPIXELPERF_TO_FIT, 0.5f, {1.5f, 1}, {0.25f, 0}, {100, 66.667f}}}) {
        ScalerHelper::Fit fit;
        // Compute returns false when it has no fit for a mode, so the values are compared only
        // after it succeeds.
        ASSERT_TRUE(ScalerHelper::Compute(c.mode, texture, control, c.progress, fit)) << c.mode;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.progress);
        ExpectNear(fit.divisor, c.divisor, "divisor");
        ExpectNear(fit.offset, c.offset, "offset");
        ExpectNear(fit.size, c.size, "size");
    }
    ScalerHelper::Fit fit;
    EXPECT_FALSE(ScalerHelper::Compute(ASPECT_FILLPIXELPERF_TO_FIT_CALINFO, texture, control, 0, fit));
    EXPECT_FALSE(ScalerHelper::Compute(DEFAULT, texture, control, 0, fit));
}

// Each limit belongs to the larger picture: 157.9 still takes dummy_142, while 158 takes
// dummy_210. Size 0 gets the smallest, and anything from 768 up gets the largest.
TEST(ScalerHelperTest, ThePlaceholderFollowsTheSize) {
    struct Case {
        float size;
        const char* path;
    };
    for (const Case& c : {Case{0, "Textures/Gallery/dummy_142"}, Case{157.9f, "Textures/Gallery/dummy_142"},
                          Case{158, "Textures/Gallery/dummy_210"}, Case{319.9f, "Textures/Gallery/dummy_210"},
                          Case{320, "Textures/Gallery/dummy_480"}, Case{767, "Textures/Gallery/dummy_480"},
                          Case{768, "Textures/Gallery/dummy_1024"}, Case{4000, "Textures/Gallery/dummy_1024"}})
        EXPECT_EQ(ScalerHelper::DummyResourcePath(c.size), c.path) << c.size;
}

// A source that keeps every request until the test answers it.
struct HeldSource : IPictureSource {
    struct Request {
        std::string id;
        bool thumb;
        TextureHandler handler;
    };
    std::vector<Request> requests;
    std::shared_ptr<Engine::Material> dummy = Named("Dummy"), image = Named("Image");

    // The materials have no shader; only their names matter, as they let a test see which one a
    // sprite ended up with.
    static std::shared_ptr<Engine::Material> Named(const char* name) {
        auto m = std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>());
        m->name = name;
        return m;
    }
    void GetTextureByMediaId(const std::string& id, bool thumb, TextureHandler handler) override {
        // The handler is stored, not called, so the picture keeps its placeholder until the test
        // answers.
        requests.push_back({id, thumb, std::move(handler)});
    }
    bool HasMediaSizes(const std::string& id) override { return id == "a" || id == "b"; }
    std::shared_ptr<Engine::Material> DummyMaterial(bool) override { return dummy; }
    // By the size limits above, 200 leads to dummy_210 and 1920 to dummy_1024.
    std::string DummyPath(bool thumb) override { return ScalerHelper::DummyResourcePath(thumb ? 200 : 1920); }
    std::shared_ptr<Engine::Material> ImageMaterial() override { return image; }
};

class GalleryPictureTest : public TestSupport::InterfaceTest {
protected:
    GalleryPicture* MakePicture() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Picture", root->sceneObject());
        // The node stays inactive until the size, sprite and subscription are in place, so
        // whatever runs on activation finds them set.
        node->SetActive(false);
        auto* p = node->AddComponent<GalleryPicture>();
        p->forcedScale = 1;
        p->DesignSize = {80, 80};
        p->imageSprite = Make<Sprite>("Image", node, {80, 80});
        p->imageUpdated.Subscribe([this] { ++updates; });
        node->SetActive(true);
        return p;
    }
    static std::shared_ptr<Engine::Texture2D> Texture(int w, int h) {
        return std::make_shared<Engine::Texture2D>(w, h);
    }
    HeldSource source;
    int updates = 0;
};

// Changes the id while the first request is still open, then answers both in order. The late
// answer for "a" must alter neither the picture nor the update count; the answer for "b" must
// raise exactly one update.
TEST_F(GalleryPictureTest, AStaleThumbnailIsIgnored) {
    auto* p = MakePicture();
    p->Initialize(&source, std::string("a"));
    ASSERT_EQ(source.requests.size(), 1u);
    EXPECT_TRUE(p->isDummy);
    EXPECT_TRUE(p->HasMedia());
    p->ImageId(std::string("b"));
    ASSERT_EQ(source.requests.size(), 2u);
    int before = updates;
    source.requests[0].handler("a", Texture(64, 32));
    EXPECT_TRUE(p->isDummy) << "the answer for the earlier id is ignored";
    EXPECT_EQ(updates, before);
    source.requests[1].handler("b", Texture(64, 32));
    EXPECT_FALSE(p->isDummy);
    EXPECT_EQ(p->ImageSize(), Vector2(64, 32));
    EXPECT_EQ(updates, before + 1);
    ASSERT_TRUE(p->imageSprite->ActualMaterial());
    // Only the start of the name is compared, so a material whose name adds something after
    // "Image" passes too.
    EXPECT_EQ(p->imageSprite->ActualMaterial()->name.rfind("Image", 0), 0u) << p->imageSprite->ActualMaterial()->name;
    EXPECT_EQ(source.requests.size(), 2u) << "no full image while only the thumbnail is wanted";
}

// Even when the full image is wanted, the thumbnail is requested first, and its answer triggers
// the second request.
TEST_F(GalleryPictureTest, TheFullImageComesAfterTheThumbnailOrWhenAskedFor) {
    auto* p = MakePicture();
    p->IsThumb(false);
    p->Initialize(&source, std::string("a"));
    ASSERT_EQ(source.requests.size(), 1u);
    EXPECT_TRUE(source.requests[0].thumb);
    source.requests[0].handler("a", Texture(64, 32));
    ASSERT_EQ(source.requests.size(), 2u);
    EXPECT_FALSE(source.requests[1].thumb);
    source.requests[1].handler("a", Texture(640, 320));
    EXPECT_EQ(p->ImageSize(), Vector2(640, 320));

    p->ImageId(std::string("b"));
    EXPECT_TRUE(p->isDummy);
    p->IsThumb(true);
    p->IsThumb(false);
    // Two requests served "a"; the new id and the switch away from thumb-only bring the total to
    // four. The full image is requested although the thumbnail for "b" was never answered.
    ASSERT_EQ(source.requests.size(), 4u);
    EXPECT_FALSE(source.requests[3].thumb) << "asked for at once when no longer thumb-only";
    std::string clicked;
    p->OnPictureClick = [&](const std::string& id) { clicked = id; };
    // The click reports the current id while its image is still on the way.
    p->OnClick({});
    EXPECT_EQ(clicked, "b");
}

} // namespace

namespace {

TEST(ScalerHelperTest, EveryPlaceholderIsPackagedAtItsSize) {
    // A resource path already set in the environment is kept; the source tree is only the default.
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    // The placeholders are drawn at build time into the generated resources.
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    // Each side, used as a size, falls in the range of its own placeholder, for example 210
    // between 158 and 320, so the loaded texture must measure exactly that.
    for (int side : {142, 210, 480, 1024}) {
        auto t = Engine::Resources::Load<Engine::Texture2D>(ScalerHelper::DummyResourcePath(static_cast<float>(side)));
        ASSERT_TRUE(t) << side;
        EXPECT_EQ(t->width(), side);
        EXPECT_EQ(t->height(), side);
    }
    // Resets again so that the root added here does not carry over into later tests.
    Engine::Resources::Reset();
}

} // namespace
