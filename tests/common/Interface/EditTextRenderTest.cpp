// The immediate-mode text field drawn by the GPU after the cameras, with its
// caret and a selection, compared with a reference picture checked by eye.
#include "RenderReference.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Input/InputDevices.h"
#include "platform/Time/Time.h"

namespace {

using namespace Morvane::Interface;

const char* const kReference = NOCTILO_FIXTURES_DIR "/interface/text_field.png";

// The picture depends on state shared by the whole process: screen size, input, clock, focus and
// dispatcher. All of it is set on the way in and put back on the way out, so no other test can
// alter the image or be altered by it.
class EditTextRenderTest : public GLScene {
protected:
    static constexpr int W = 220, H = 80;
    EditTextRenderTest() {
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Screen::SetSize(W, H);
        MouseManager::ResetForTests();
        Engine::InputDevices::Current().Reset();
        // A clock that stands still keeps the caret from blinking, however long the drawing takes.
        Engine::Time::SetRealtimeSource([] { return 0.25; }); // the caret's visible half second
        screen = std::make_shared<Engine::RenderTexture>(W, H, 24);
        // Everything is drawn into this 220 by 80 texture, which is what the comparison reads.
        device->SetScreenTarget(screen);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
    }
    ~EditTextRenderTest() override {
        // The device lets go of the texture before the fixture's own reference to it ends.
        device->SetScreenTarget(nullptr);
        Morvane::Dispatcher::ResetForTests();
        Engine::Time::SetRealtimeSource(nullptr);
        Engine::InputDevices::Current().Reset();
        MouseManager::ResetForTests();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }
    std::shared_ptr<Engine::RenderTexture> screen;
};

TEST_F(EditTextRenderTest, AFieldWithCaretAndSelection) {
    // The glyphs come from an installed font, so without it the picture could not match and the
    // test is skipped, not failed.
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    auto* camNode = Engine::SceneObject::Create("Camera");
    auto* cam = camNode->AddComponent<Engine::Camera>();
    cam->SetOrthographic(true);
    // Half the screen height makes one world unit one pixel: 40 units above the centre and 40
    // below fill the 80 rows.
    cam->SetOrthographicSize(H / 2.0f);
    cam->SetNearClipPlane(-100);
    cam->SetFarClipPlane(100);
    cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Engine::Color(0.08f, 0.1f, 0.18f, 1));
    camNode->transform()->SetPosition({0, 0, -10});

    auto* root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
    root->forcedScale = 1;
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* back = Engine::SceneObject::Create("Back", root->sceneObject())->AddComponent<Sprite9>();
    back->forcedScale = 1;
    back->DesignSize = {200, 40};
    back->uv_size = {64, 64};
    back->uv_left = 0, back->uv_top = 24, back->uv_width = 32, back->uv_height = 32;
    back->BorderLeft = back->BorderRight = back->BorderTop = back->BorderBottom = 10;
    back->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);

    auto* node = Engine::SceneObject::Create("Search", root->sceneObject());
    // Font, size and colour are set while the node is inactive, so the field is already complete
    // when it starts.
    node->SetActive(false);
    auto* field = node->AddComponent<EditText>();
    field->forcedScale = 1;
    field->DesignSize = {180, 30};
    field->fontNameIOS = "DejaVu Sans";
    field->textSize = 18;
    field->color = Engine::Color(0.92f, 0.94f, 1, 1);
    node->SetActive(true);
    field->SetText("Andromeda");
    root->Layout(nullptr);
    MouseManager::SetFocus(field);
    field->OnGUI(); // takes the text into the field
    // The selection has to follow OnGUI(), since before that call the inner field does not yet
    // hold the text. The range from 2 to 5 covers "dro" in "Andromeda".
    field->Field().Select(2, 5);
    root->Layout(nullptr);
    player.Step(1.0 / 60);
    TestSupport::ExpectMatchesReference(*device, screen, kReference, "text_field");
}

} // namespace
