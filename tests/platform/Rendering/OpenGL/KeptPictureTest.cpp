/*
 * Checks that transparent objects sharing a kept picture are drawn once into it and then copied
 * while nothing among them changes, with the same pixels as drawing them afresh. The fixture steps
 * a headless player and watches the picture's draw count, which tells a copied frame from a
 * redrawn one, next to the pixels themselves. Further tests cover runs that cannot be kept, the
 * arithmetic that measures how far a turned view moves the screen, and a window whose frames are
 * read back from inside the render loop.
 */
#include "GLTestScene.h"

#include "platform/Core/Application.h"
#include "platform/Host/WindowHost.h"
#include "platform/Rendering/KeptPicture.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Colour alone: the alpha a blend leaves is not what these tests are about.
bool SameColour(Color32 a, Color32 b) { return Near(Color32(a.r, a.g, a.b, 0), Color32(b.r, b.g, b.b, 0)); }

class KeptPictureScene : public GLScene {
protected:
    KeptPictureScene() {
        camera = MakeCamera(true, Color(0.2f, 0.2f, 0.2f, 1));
        // Two halves kept as one picture, far back; a live square drawn over them.
        left = AddObject(Quad(0, 0, 32, 64), MakeMaterial("Unlit/Transparent", Color(1, 0, 0, 0.5f)), 2.0f, "Left");
        right = AddObject(Quad(32, 0, 64, 64), MakeMaterial("Unlit/Transparent", Color(0, 0, 1, 0.5f)), 2.0f, "Right");
        live = AddObject(Quad(8, 8, 16, 16), MakeMaterial("Unlit/Transparent", Color(0, 1, 0, 1)), -1.0f, "Live");
        // Sharing one picture is what joins the two renderers into a single run; the live square
        // has none and is drawn every frame.
        for (SceneObject* o : {left, right}) o->GetComponent<MeshRenderer>()->keptPicture = kept;
    }

    Material& MaterialOf(SceneObject* o) { return *o->GetComponent<MeshRenderer>()->sharedMaterial(); }

    std::vector<Color32> Picture() { return device->ReadPixels(target, 0, 0, kSize, kSize); }

    Camera* camera = nullptr;
    SceneObject *left = nullptr, *right = nullptr, *live = nullptr;
    std::shared_ptr<KeptPicture> kept = std::make_shared<KeptPicture>();
};

TEST_F(KeptPictureScene, TheRunIsCopiedWhileNothingInItChangesAndDrawnAfreshWhenSomethingDoes) {
    // The first frame draws the run as usual; standing still, the second keeps it.
    player.Step();
    EXPECT_EQ(kept->drawCount(), 0u);
    player.Step();
    ASSERT_EQ(kept->drawCount(), 1u);
    // Red and blue at half over the grey, the live square over the red.
    EXPECT_TRUE(SameColour(Pixel(4, 4), Color32(153, 26, 26, 255))) << Pixel(4, 4);
    // Blending at half gives 0.5 * 1 + 0.5 * 0.2 = 0.6, or 153, in the quad's own channel, and 0.5
    // * 0.2 = 0.1, or 25.5, in the others; 26 is within tolerance whichever way that rounds.
    EXPECT_TRUE(SameColour(Pixel(48, 4), Color32(26, 26, 153, 255))) << Pixel(48, 4);
    EXPECT_TRUE(SameColour(Pixel(12, 12), Color32(0, 255, 0, 255))) << Pixel(12, 12);

    struct Case {
        std::string change;
        std::function<void()> apply;
        bool drawnAfresh;
    };
    const Vector3 home = camera->transform()->position();
    // Changes are never undone, so each case starts from the scene the one before it left. The
    // three-pixel case, for instance, moves the view 2.9 pixels on from the tenth of a pixel
    // before it.
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"the live square's colour", [&] { MaterialOf(live).SetColor(Color(1, 1, 0, 1)); }, false},
        {"a kept colour set to what it was", [&] { MaterialOf(left).SetColor(Color(1, 0, 0, 0.5f)); }, false},
        {"a tenth of a pixel of the view", [&] { camera->transform()->SetPosition(home + Vector3(0.1f, 0, 0)); },
         false},
        {"three pixels of the view", [&] { camera->transform()->SetPosition(home + Vector3(3, 0, 0)); }, true},
        {"a kept colour", [&] { MaterialOf(right).SetColor(Color(0, 1, 1, 0.5f)); }, true},
        {"a kept renderer switched off", [&] { right->GetComponent<MeshRenderer>()->SetEnabled(false); }, true},
        {"the background", [&] { camera->SetBackgroundColor(Color(0, 0, 0.4f, 1)); }, true},
    };
    // Whatever it took, a frame is the one the scene draws without a kept picture.
    const auto drawnWithout = [&] {
        // With no picture attached the renderers are drawn directly. The same picture is attached
        // again afterwards, and later cases expect no new drawing, so what it holds must outlive
        // this frame.
        for (SceneObject* o : {left, right}) o->GetComponent<MeshRenderer>()->keptPicture = nullptr;
        player.Step();
        const std::vector<Color32> picture = Picture();
        for (SceneObject* o : {left, right}) o->GetComponent<MeshRenderer>()->keptPicture = kept;
        return picture;
    };
    for (const Case& c : cases) {
        const uint64_t before = kept->drawCount();
        c.apply();
        player.Step();
        const std::vector<Color32> changed = Picture();
        // The first step shows the change and the second stands still, which lets the run be kept
        // again; a change therefore adds one to the count over the pair, not two.
        player.Step();
        EXPECT_EQ(kept->drawCount(), before + (c.drawnAfresh ? 1 : 0)) << c.change;
        EXPECT_EQ(changed, Picture()) << c.change;
        // Exact equality holds even for the tenth of a pixel: the edge at 32 moves to 31.9, still
        // between the pixel centres 31.5 and 32.5.
        EXPECT_EQ(changed, drawnWithout()) << c.change;
    }
    // A view moving a pixel a frame is drawn as usual: its picture would not be used.
    const uint64_t before = kept->drawCount();
    for (int frame = 1; frame <= 4; ++frame) {
        camera->transform()->SetPosition(home + Vector3(3.0f + static_cast<float>(frame), 0, 0));
        player.Step();
        const std::vector<Color32> moving = Picture();
        EXPECT_EQ(moving, drawnWithout()) << "frame " << frame;
    }
    EXPECT_EQ(kept->drawCount(), before);
}

TEST_F(KeptPictureScene, ARunNotDrawnFirstOrOntoNoClearedColourIsDrawnAsUsual) {
    AddObject(Quad(40, 40, 60, 60), MakeMaterial("Unlit/Color", Color::white()), 0.0f, "Opaque");
    player.Step();
    EXPECT_EQ(kept->drawCount(), 0u) << "an opaque quad is drawn before the run";
    // Column 48, row 4 lies below the opaque quad and shows blue over grey; (50, 50) lies inside
    // it, and at z = 0 it hides the run at z = 2.
    EXPECT_TRUE(SameColour(Pixel(48, 4), Color32(26, 26, 153, 255))) << Pixel(48, 4);
    EXPECT_TRUE(SameColour(Pixel(50, 50), Color32(255, 255, 255, 255))) << Pixel(50, 50);
    camera->SetClearFlags(CameraClearFlags::Depth);
    player.Step();
    EXPECT_EQ(kept->drawCount(), 0u) << "the camera clears depth only";
}

TEST(KeptPictureMove, AViewTurnedMovesTheScreensRimByItsAngleOverAPixelsAngle) {
    // 90 degrees across 1000 pixels: a turn of 0.09 degrees moves the middle by about
    // a pixel and a corner most, twice that across and once that up (sec² and tan there).
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 1.0f, 0.1f, 10.0f);
    const Matrix4x4 turned = projection * Matrix4x4::Rotate(Quaternion::Euler(0, 0.09f, 0));
    const float move = KeptPicture::LargestMove(projection, turned, 1000, 1000);
    // Half the height is 500 pixels at tan 45° = 1, and 0.09 degrees is about 0.00157 radians, so
    // the middle moves 0.785 pixels. The corner's 2 across and 1 up make sqrt(5) times that, about
    // 1.76.
    EXPECT_NEAR(move, std::sqrt(5.0f) * 500.0f * (0.09f * 3.14159265f / 180.0f), 0.05f);
    EXPECT_EQ(KeptPicture::LargestMove(projection, projection, 1000, 1000), 0.0f);
    EXPECT_TRUE(std::isinf(KeptPicture::LargestMove(Matrix4x4::zero(), projection, 1000, 1000)));
}

// Reads the middle of the window after each frame and quits after the fourth.
struct MiddleReader : Component {
    std::vector<Color32> seen;
    void OnPostRender() override {
        auto px = GraphicsDevice::current()->ReadPixels(nullptr, Screen::width() / 2, Screen::height() / 2, 1, 1);
        seen.push_back(px.empty() ? Color32() : px[0]);
        if (seen.size() == 4) Application::Quit();
    }
};

TEST(KeptPictureWindow, TheWindowShowsTheKeptPictureCopiedIntoItsOwnFrameBuffer) {
    NOCTILO_NEEDS_DISPLAY();
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Resources::Reset();
    Shader::ResetForTests();
    Player player;
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(60);
    // A half height of 60 around (80, 60) spans 160 by 120 units, so the face fills the window and
    // its middle pixel is covered.
    cam->transform()->SetPosition({80, 60, -10});
    auto* reader = cam->sceneObject()->AddComponent<MiddleReader>();
    auto* face = SceneObject::Create("Face");
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {160, 0, 0}, {0, 120, 0}, {160, 120, 0}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    face->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    material->SetColor(Color(1, 0, 0, 0.5f));
    auto* renderer = face->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->keptPicture = std::make_shared<KeptPicture>();
    WindowHost::Options o;
    o.width = 160;
    o.height = 120;
    // A backstop: the reader quits after four frames, and the later check for exactly four entries
    // shows that it was the one to end the run.
    o.maxFrames = 8;
    WindowHost::Run(player, o);
    EXPECT_EQ(renderer->keptPicture->drawCount(), 1u) << "drawn as usual first, then kept";
    ASSERT_EQ(reader->seen.size(), 4u);
    for (size_t i = 0; i < reader->seen.size(); ++i)
        EXPECT_TRUE(SameColour(reader->seen[i], Color32(153, 26, 26, 255))) << "frame " << i << " " << reader->seen[i];
    player.Quit();
}

} // namespace
