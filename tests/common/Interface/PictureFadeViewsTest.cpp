/*
 * Checks how one picture replaces another, by a fade between two sprites or by an immediate swap,
 * and how long the textures behind them live. Most tests call Animate directly with small named
 * textures, run frames by hand and compare the logged "hid" and "ready" events. The last test puts
 * a Loader and a MediaPicture in front of the same fade, with a cache whose reading and destroying
 * of textures are replaced, and looks after every frame for a visible sprite with a destroyed
 * texture.
 */
#include "InterfaceFixture.h"

#include <set>

#include "common/Interface/Controls/Sprite.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/AlphaAnimator.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Rendering/Material.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Morvane::Service::Media;
using Morvane::Interface::Sprite;

// A permission the test can switch. Despite the name it allows animation until told otherwise.
class Frozen : public AnimationPermission {
public:
    bool allowed = true;
    bool AnimationAllowed() const override { return allowed; }
};

class PictureFadeViewsTest : public TestSupport::InterfaceTest {
protected:
    AlphaAnimator* MakeFade(bool effect, float seconds) {
        auto* root = Root();
        view = Make<SequentialView>("View", root->sceneObject(), {80, 40});
        view->sprite1 = Make<Sprite>("Sprite1", view->sceneObject(), {80, 40});
        view->sprite2 = Make<Sprite>("Sprite2", view->sceneObject(), {80, 40});
        auto* node = Engine::SceneObject::Create("Fade", root->sceneObject());
        // The node is inactive until its fields are set and the listeners attached, so that no
        // event is missed when it starts.
        node->SetActive(false);
        auto* fade = node->AddComponent<AlphaAnimator>();
        fade->view = view;
        fade->alphaEffect = effect;
        fade->effectTime = seconds;
        fade->PictureHid().Subscribe([this](TexturePtr t) { events.push_back("hid " + (t ? t->name : "none")); });
        fade->PictureReady().Subscribe([this](TexturePtr t) { events.push_back("ready " + (t ? t->name : "none")); });
        fade->ViewSizeChanged().Subscribe([this](Engine::Vector2 s) { sizes.push_back(s); });
        node->SetActive(true);
        return fade;
    }
    // The name is what the event log records. The 20 by 10 size has the same proportions as the 80
    // by 40 view.
    static TexturePtr Tex(const std::string& name) {
        auto t = std::make_shared<Engine::Texture2D>(20, 10);
        t->name = name;
        return t;
    }
    // Built on a null shader: the tests read the state of the sprites, not pixels.
    MaterialPtr material = std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>());
    SequentialView* view = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Vector2> sizes;
};

TEST_F(PictureFadeViewsTest, TheFirstPictureAfterAResetIsShownWithinTheCall) {
    auto* fade = MakeFade(true, 0.5f);
    Frame();
    fade->ResetView();
    // The effect is on and lasts 0.5 s, yet with nothing to fade from the picture is ready before
    // Animate returns.
    fade->Animate(material, Tex("a"));
    EXPECT_EQ(events, std::vector<std::string>{"ready a"});
    EXPECT_FLOAT_EQ(view->Front()->alpha, 1);
    EXPECT_FLOAT_EQ(view->Back()->alpha, 0);
    Frame();
    EXPECT_TRUE(view->Front()->sceneObject()->activeSelf());
    EXPECT_FALSE(view->Back()->sceneObject()->activeSelf()); // no alpha, no texture
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), Engine::Vector2(80, 40));
}

TEST_F(PictureFadeViewsTest, PicturesDuringAFadeWaitAndEachHiddenOneIsReportedOnce) {
    auto* fade = MakeFade(true, 0.1f);
    fade->Animate(material, Tex("a"));
    fade->Animate(material, Tex("b"));
    EXPECT_TRUE(fade->Fading());
    fade->Animate(material, Tex("c"));
    fade->Animate(material, Tex("d"));
    // The fade to b is already running and does not count as waiting; c and d do.
    EXPECT_EQ(fade->Waiting(), 2u);
    // These 1.2 s leave ample time for three fades of 0.1 s.
    for (int i = 0; i < 60; ++i) Frame(0.02);
    EXPECT_EQ(events,
              (std::vector<std::string>{"ready a", "hid a", "ready b", "hid b", "ready c", "hid c", "ready d"}));
    EXPECT_EQ(view->Front()->texture()->name, "d");
}

TEST_F(PictureFadeViewsTest, WithoutTheEffectEachPictureReplacesTheLastAtOnce) {
    auto* fade = MakeFade(false, 1.0f);
    fade->Animate(material, Tex("a"));
    // No frame runs here, so a is hidden and b ready within the call, and the effect time of 1 s
    // has no influence.
    fade->Animate(material, Tex("b"));
    EXPECT_EQ(events, (std::vector<std::string>{"ready a", "hid a", "ready b"}));
}

TEST_F(PictureFadeViewsTest, APermissionThatSaysNoFreezesTheFade) {
    auto* fade = MakeFade(true, 1.0f);
    auto* frozen = fade->sceneObject()->AddComponent<Frozen>();
    fade->permission = frozen;
    fade->Animate(material, Tex("a"));
    fade->Animate(material, Tex("b"));
    Frame(0.25);
    float reached = view->Front()->alpha;
    // A quarter of the fade has passed. The wide bounds check that it has begun and is unfinished
    // without fixing its curve.
    EXPECT_GT(reached, 0.1f);
    EXPECT_LT(reached, 0.5f);
    frozen->allowed = false;
    // Frozen for 2.5 s, longer than the whole fade, so any progress would show.
    for (int i = 0; i < 10; ++i) Frame(0.25);
    EXPECT_FLOAT_EQ(view->Front()->alpha, reached);
    // The fade carries on from where it stopped, and 2.5 s is enough to finish it.
    frozen->allowed = true;
    for (int i = 0; i < 10; ++i) Frame(0.25);
    EXPECT_FLOAT_EQ(view->Front()->alpha, 1);
    EXPECT_EQ(events.back(), "ready b");
}

TEST_F(PictureFadeViewsTest, TheSimpleAnimatorSwapsAtOnceAndCanKeepQuietAboutSizes) {
    auto* root = Root();
    auto* simple = Make<SimpleAnimator>("Simple", root->sceneObject(), {60, 30}, true);
    simple->sprite = Make<Sprite>("Sprite", simple->sceneObject(), {60, 30});
    simple->ViewSizeChanged().Subscribe([this](Engine::Vector2 s) { sizes.push_back(s); });
    simple->PictureHid().Subscribe([this](TexturePtr t) { events.push_back("hid " + (t ? t->name : "none")); });
    simple->PictureReady().Subscribe([this](TexturePtr t) { events.push_back("ready " + (t ? t->name : "none")); });
    // Activated after the listeners are attached, so the first size report is counted below.
    simple->sceneObject()->SetActive(true);
    Frame();
    EXPECT_FALSE(simple->sprite->sceneObject()->activeSelf());
    ASSERT_EQ(sizes.size(), 1u);
    simple->Animate(material, Tex("a"));
    simple->Animate(material, Tex("b"));
    EXPECT_EQ(events, (std::vector<std::string>{"ready a", "hid a", "ready b"}));
    EXPECT_TRUE(simple->sprite->sceneObject()->activeSelf());
    // The width changes from 60 to 90, but the flag holds the report back and the count stays at
    // 1.
    simple->BlockViewSizeChanged = true;
    simple->DesignSize = {90, 30};
    Frame();
    EXPECT_EQ(sizes.size(), 1u);
    // Resetting drops picture b without a "hid" event, so the next picture adds just its "ready"
    // to the log.
    simple->ResetView();
    EXPECT_FALSE(simple->sprite->sceneObject()->activeSelf());
    simple->Animate(material, Tex("c"));
    EXPECT_EQ(events.back(), "ready c");
    EXPECT_EQ(events.size(), 4u); // nothing hidden after a reset
}

// Every texture the provider makes is destroyed exactly once, and never while
// a sprite of the fade still shows it: the cache keeps nothing parked, so each
// last give-back destroys at once.
TEST_F(PictureFadeViewsTest, NoTextureIsDestroyedWhileShownAndEachIsDestroyedOnce) {
    // The dispatcher is reset first and then created afresh, so nothing left over from another
    // test can run in this one.
    Morvane::Dispatcher::ResetForTests();
    Morvane::Dispatcher::Instance();
    TestSupport::TempDir temp;
    Morvane::Paths::TemporaryCachePath(temp.Path().string());
    std::set<const Engine::Texture2D*> made, destroyed;
    // Holds on to every texture made. The sets compare addresses, and a freed texture's address
    // could be given to a new one, which would then look destroyed already.
    std::vector<TexturePtr> keep;
    MediaTextureIO io;
    // Answers within the call and ignores the file, so reading never fails or lags.
    io.ReadTexture = [&](const std::string&, MediaTextureIO::TextureReady ready) {
        auto t = std::make_shared<Engine::Texture2D>(20, 10);
        made.insert(t.get());
        keep.push_back(t);
        ready(t);
    };
    io.DestroyTexture = [&](const TexturePtr& t) {
        EXPECT_TRUE(destroyed.insert(t.get()).second) << "destroyed twice";
    };
    auto cache = std::make_unique<CacheMediaDataProvider>(io);
    cache->CacheSize(0);
    // Writes a local copy of each of the three sizes together with a matching etag, so the
    // pictures can come from disk with no server running. The content does not matter, because
    // reading is replaced above.
    auto item = [&](const std::string& id) {
        std::vector<MediaFile> files;
        for (int w : {40, 160, 640}) {
            MediaFile f(id + std::to_string(w) + ".png", "\"e\"", w, w / 2, 1, "image/png");
            f.Id = id;
            std::string copy = (temp.Path() / "Media" / (id + "_" + *f.FileName)).string();
            std::filesystem::create_directories(temp.Path() / "Media");
            std::ofstream(copy) << "x";
            Morvane::Network::DownloadFile::SaveEtagToFile(copy, "\"e\"");
            files.push_back(f);
        }
        return std::make_shared<const ImageMediaItem>(
            id, std::nullopt, std::make_shared<const ImageContent>("en", "http://127.0.0.1:9/f/", files));
    };

    auto* fade = MakeFade(true, 0.05f);
    auto* node = fade->sceneObject();
    // Inactive again while the Loader and the MediaPicture are added and set up, with the Loader
    // in place before the picture.
    node->SetActive(false);
    node->AddComponent<Loader>();
    auto* picture = node->AddComponent<MediaPicture>();
    picture->autoResize = true;
    node->SetActive(true);
    auto check = [&] {
        for (auto* s : {view->sprite1, view->sprite2}) {
            // A sprite at zero alpha may keep a destroyed texture, since nobody sees it; one that
            // still shows may not.
            if (s->texture() && s->alpha > 0) {
                EXPECT_FALSE(destroyed.count(s->texture().get())) << "shown but destroyed";
            }
        }
    };
    // Checks after every single frame, because a wrong state could last just one frame in the
    // middle of a fade.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Frame(0.02);
            check();
        }
    };
    picture->Initialize(item("a"), cache.get());
    frames(5);
    picture->Initialize(item("b"), cache.get()); // while a's pictures still fade
    frames(2);
    view->DesignSize = {200, 100}; // a new size: the larger file
    frames(20);
    picture->Reset();
    frames(10);
    // Returns to the first item after the reset, which covers showing a picture again once its
    // textures were given back.
    picture->Initialize(item("a"), cache.get());
    frames(20);
    // Guards against an empty success: with few textures made, the comparison below would prove
    // little.
    EXPECT_GE(made.size(), 4u);
    // Destroying the node gives back whatever it still holds. It must come before the comparison
    // and before the cache goes, because the picture was given a plain pointer to the cache.
    Engine::Object::DestroyImmediate(node);
    EXPECT_EQ(destroyed, made);
    EXPECT_EQ(cache->InUseCount(), 0u);
    cache.reset();
    Morvane::Dispatcher::ResetForTests();
    Morvane::Paths::ResetForTests();
}

} // namespace
