#include "InterfaceFixture.h"

#include <set>

#include "common/Interface/Controls/Sprite.h"
#include "common/Services/Media/MediaPicture/AlphaAnimator.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Rendering/Material.h"

namespace {

using namespace Morvane::Service::Media;
using Morvane::Interface::Sprite;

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
        node->SetActive(false);
        auto* fade = node->AddComponent<AlphaAnimator>();
        fade->view = view;
        fade->alphaEffect = effect;
        fade->effectTime = seconds;
        fade->PictureHid().Subscribe([this](TexturePtr t) { events.push_back("hid " + t->name); });
        fade->PictureReady().Subscribe([this](TexturePtr t) { events.push_back("ready " + t->name); });
        fade->ViewSizeChanged().Subscribe([this](Engine::Vector2 s) { sizes.push_back(s); });
        node->SetActive(true);
        return fade;
    }
    static TexturePtr Tex(const std::string& name) {
        auto t = std::make_shared<Engine::Texture2D>(20, 10);
        t->name = name;
        return t;
    }
    MaterialPtr material = std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>());
    SequentialView* view = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Vector2> sizes;
};

TEST_F(PictureFadeViewsTest, TheFirstPictureAfterAResetIsShownWithinTheCall) {
    auto* fade = MakeFade(true, 0.5f);
    Frame();
    fade->ResetView();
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
    EXPECT_EQ(fade->Waiting(), 2u);
    for (int i = 0; i < 60; ++i) Frame(0.02);
    EXPECT_EQ(events,
              (std::vector<std::string>{"ready a", "hid a", "ready b", "hid b", "ready c", "hid c", "ready d"}));
    EXPECT_EQ(view->Front()->texture()->name, "d");
}

TEST_F(PictureFadeViewsTest, WithoutTheEffectEachPictureReplacesTheLastAtOnce) {
    auto* fade = MakeFade(false, 1.0f);
    fade->Animate(material, Tex("a"));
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
    EXPECT_GT(reached, 0.1f);
    EXPECT_LT(reached, 0.5f);
    frozen->allowed = false;
    for (int i = 0; i < 10; ++i) Frame(0.25);
    EXPECT_FLOAT_EQ(view->Front()->alpha, reached);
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
    simple->PictureHid().Subscribe([this](TexturePtr t) { events.push_back("hid " + t->name); });
    simple->PictureReady().Subscribe([this](TexturePtr t) { events.push_back("ready " + t->name); });
    simple->sceneObject()->SetActive(true);
    Frame();
    EXPECT_FALSE(simple->sprite->sceneObject()->activeSelf());
    ASSERT_EQ(sizes.size(), 1u);
    simple->Animate(material, Tex("a"));
    simple->Animate(material, Tex("b"));
    EXPECT_EQ(events, (std::vector<std::string>{"ready a", "hid a", "ready b"}));
    EXPECT_TRUE(simple->sprite->sceneObject()->activeSelf());
    simple->BlockViewSizeChanged = true;
    simple->DesignSize = {90, 30};
    Frame();
    EXPECT_EQ(sizes.size(), 1u);
    simple->ResetView();
    EXPECT_FALSE(simple->sprite->sceneObject()->activeSelf());
    simple->Animate(material, Tex("c"));
    EXPECT_EQ(events.back(), "ready c");
    EXPECT_EQ(events.size(), 4u); // nothing hidden after a reset
}

} // namespace
