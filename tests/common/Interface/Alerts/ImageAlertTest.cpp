/*
 * Shows an image alert, built in code, on screens of two shapes and checks how its box, picture
 * and frame mask are sized, when a turn of the screen takes effect, and who holds on to the
 * picture's texture. The fixture registers a builder under the path that Show() later asks the
 * manager for, so the registration has to come first. A test sets the screen size and runs a frame
 * before it shows the alert, and Show() runs one more frame so that a layout pass has happened
 * before sizes are read.
 */
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Alerts/AlertAnimation.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Orientation.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;

// An image alert, growing by an animation component, whose box borders are 20 points, with a picture frame whose
// mask is 64 wide with a 16-point border.
void BuildImageAlert(Engine::SceneObject& root) {
    // The animation keeps the alert in its opening state for some frames, and the rotation test
    // needs that state to see a refit wait.
    root.AddComponent<AlertAnimation>();
    auto* alert = TestSupport::BuildAlert<ImageAlert>(root, true);
    // Both sides count: a screen 400 wide leaves 400 - 2 * 20 = 360 for the box.
    alert->_boxOuterBorders = {20, 20};
    alert->DesignSize = {1000, 1000}; // the largest box
    alert->boxControl->DesignSize = {1000, 1000};
    auto* frame = Engine::SceneObject::Create("Frame", alert->boxControl->sceneObject())->AddComponent<MaskedSprite>();
    frame->forcedScale = 1;
    frame->mask_uv_width = 64;
    frame->MaskBorderLeft = 16;
    alert->image = frame;
    auto* picture = Engine::SceneObject::Create("Picture", frame->sceneObject())->AddComponent<CroppedSprite>();
    picture->forcedScale = 1;
    alert->imageControl = picture;
    alert->buttonsControl = alert->buttonOk->get_parent();
}

class ImageAlertTest : public TestSupport::InterfaceTest {
protected:
    ImageAlertTest() {
        // The registered path carries the template folder in front, while Show() passes just
        // "Tests/Image".
        Engine::Template::RegisterBuilder(std::string(AlertManager::kTemplateFolder) + "Tests/Image",
                                          [](Engine::SceneObject& r) { BuildImageAlert(r); });
        root = Root();
        manager = Engine::SceneObject::Create("Alerts")->AddComponent<AlertManager>();
        manager->_parentTransform = root->sceneObject();
    }
    ~ImageAlertTest() override { Engine::Template::ClearCache(); }
    ImageAlert* Show() {
        // A null result means either that nothing was shown or that the alert is of another kind,
        // so callers assert on it before use.
        auto* alert = dynamic_cast<ImageAlert*>(manager->ShowCustomAlert("Image", "Tests/Image", nullptr));
        Frame();
        return alert;
    }

    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
};

TEST_F(ImageAlertTest, TheBoxKeepsItsShapeTurnedWithTheScreen) {
    // The short side is 400 - 2 * 20 = 360 and the long side twice that, 720. The mask turns with
    // the box: 64 wide and 64 - 16 = 48 high when upright, the two swapped when the screen lies
    // flat.
    const struct {
        int width, height;
        Engine::Vector2 box;
        float maskWidth, maskHeight;
    } cases[] = {{400, 900, {360, 720}, 64, 48}, {900, 400, {720, 360}, 48, 64}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.width);
        Engine::Screen::SetSize(c.width, c.height);
        Frame();
        ImageAlert* alert = Show();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->ExpectedDefaultSize(1000, 1000, 20, 20), c.box);
        EXPECT_FLOAT_EQ(alert->boxControl->DesignSize.x, c.box.x);
        EXPECT_EQ(alert->imageControl->DesignSize, Engine::Vector2(360, 360));
        EXPECT_FLOAT_EQ(alert->image->mask_uv_width, c.maskWidth);
        EXPECT_FLOAT_EQ(alert->image->mask_uv_height, c.maskHeight);
        // Closing and running a frame clears this alert away before the next case shows its own.
        alert->CloseImmediately();
        Frame();
    }
}

TEST_F(ImageAlertTest, ARotationRefitsAnOpenedAlertButWaitsForAGrowingOne) {
    Engine::Screen::SetSize(400, 900);
    // Asks for the orientation singleton while the screen is still upright, so it exists before
    // the turn made below.
    Morvane::Interface::Orientation::Instance();
    Frame();
    ImageAlert* alert = Show();
    ASSERT_NE(alert, nullptr);
    ASSERT_FLOAT_EQ(alert->boxControl->DesignSize.x, 360);
    Engine::Screen::SetSize(900, 400);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(alert->boxControl->DesignSize.x, 360) << "still growing: the refit waits";
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_TRUE(alert->IsOpened());
    EXPECT_FLOAT_EQ(alert->boxControl->DesignSize.x, 720) << "refitted once the growth ended";
    Engine::Screen::SetSize(400, 900);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(alert->boxControl->DesignSize.x, 360) << "an opened alert refits at the next layout";
}

TEST_F(ImageAlertTest, ACallersTextureOutlivesTheAlertAndIsNotTakenFromOthers) {
    Engine::Screen::SetSize(400, 900);
    Frame();
    auto held = std::make_shared<Engine::Texture2D>(8, 8);
    ImageAlert* alert = Show();
    ASSERT_NE(alert, nullptr);
    alert->ImageTexture(held);
    EXPECT_FALSE(alert->OwnsTexture());
    EXPECT_EQ(alert->ImageTexture(), held);
    EXPECT_TRUE(alert->NeedToInitBoxSizes()) << "a new picture refits the box";
    alert->CloseImmediately();
    ASSERT_TRUE(alert->IsClosed());
    EXPECT_EQ(alert->ImageTexture(), nullptr) << "the alert lets go of it";
    EXPECT_TRUE(alert->ImagePath().empty());
    // Taken while the closed alert still exists. The reference turns false when the next frame
    // destroys the object, which the raw pointer could not tell.
    Engine::Ref<ImageAlert> ref(alert);
    Frame();
    EXPECT_FALSE(ref) << "a per-request alert is gone after closing";
    EXPECT_EQ(held->width(), 8) << "the caller's texture is intact";
}

} // namespace
