/*
 * Draws small scenes through the real OpenGL path and checks single pixels of the target. The
 * usual course is to make a camera, add quads with materials, step the player once and read the
 * result. With the default camera one unit is one pixel, and pixel (0, 0) is the bottom left, so
 * quad corners translate directly into pixel positions. Some tests bypass the camera and use the
 * device, GL or Graphics calls on a chosen target. Expected failures are counted through a log
 * capture, often over two frames, to show that an error is logged once and that other objects
 * still draw.
 */
#include "GLTestScene.h"

#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Texture2D.h"

#include "../../EngineTestUtil.h"

using namespace Engine;

namespace {

// These are compared exactly in many tests, which works because full and zero channels involve no
// rounding.
const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

TEST_F(GLScene, ClearsToTheBackgroundColour) {
    // In bytes this is about 64, 128 and 255. Quarter and half don't land on whole bytes, hence
    // the tolerant comparison.
    MakeCamera(true, Color(0.25f, 0.5f, 1.0f, 1.0f));
    player.Step();
    auto px = device->ReadPixels(target, 0, 0, kSize, kSize);
    ASSERT_EQ(px.size(), size_t(kSize * kSize));
    for (Color32 c : px) ASSERT_TRUE(Near(c, Color32(64, 128, 255, 255))) << c;
}

TEST_F(GLScene, DepthKeepsTheNearerOpaqueQuad) {
    MakeCamera();
    // The near quad is made first, so only the depth test can keep it in front.
    AddObject(Quad(10, 10, 30, 30), MakeMaterial("Unlit/Color", Color::green()), -1.0f, "Near");
    // The default camera looks along +z, so the larger z is farther away. Pixel (25, 25) lies in
    // both quads, (35, 35) only in the far one and (5, 5) in neither.
    AddObject(Quad(20, 20, 40, 40), MakeMaterial("Unlit/Color", Color::red()), 1.0f, "Far");
    player.Step();
    EXPECT_EQ(Pixel(25, 25), kGreen);
    EXPECT_EQ(Pixel(35, 35), kRed);
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

// A pass that always passes and writes no depth is drawn with the test off; the
// next frame's opaque quads must still be tested against each other.
TEST_F(GLScene, AlwaysPassingOverlayLeavesTheDepthTestToLaterDraws) {
    MakeCamera();
    AddObject(Quad(10, 10, 30, 30), MakeMaterial("Unlit/Color", Color::green()), -1.0f, "Near");
    AddObject(Quad(20, 20, 40, 40), MakeMaterial("Unlit/Color", Color::red()), 1.0f, "Far");
    // Behind the near quad, yet drawn over it.
    AddObject(Quad(12, 12, 16, 16), MakeMaterial("Test/Overlay", Color::blue()), 2.0f, "Overlay");
    // Two frames are needed: a depth test left switched off by the overlay at the end of the first
    // would show in the second.
    for (int frame = 0; frame < 2; ++frame) {
        player.Step();
        EXPECT_EQ(Pixel(14, 14), kBlue) << "frame " << frame;
        EXPECT_EQ(Pixel(25, 25), kGreen) << "frame " << frame;
        EXPECT_EQ(Pixel(35, 35), kRed) << "frame " << frame;
    }
}

TEST_F(GLScene, TransparentQuadsBlendBackToFront) {
    MakeCamera();
    // The near quad is made first, so drawing in order of creation would blend the wrong way round
    // and give about (64, 0, 128).
    AddObject(Quad(0, 0, 64, 64), MakeMaterial("Unlit/Transparent", Color(1, 0, 0, 0.5f)), -1.0f, "NearRed");
    AddObject(Quad(0, 0, 64, 64), MakeMaterial("Unlit/Transparent", Color(0, 0, 1, 0.5f)), 1.0f, "FarBlue");
    player.Step();
    // Blue over black first, then red over that: (0.5, 0, 0.25).
    Color32 c = Pixel(32, 32);
    // The pixel's own alpha is used as the expected one, so just the colour is compared.
    EXPECT_TRUE(Near(c, Color32(128, 0, 64, c.a), 2)) << c;
}

TEST_F(GLScene, OrthographicCameraMapsOneUnitToOnePixel) {
    MakeCamera();
    AddObject(Quad(10, 5, 20, 15), MakeMaterial("Unlit/Color", Color::white()));
    player.Step();
    // The quad covers x 10 to 19 and y 5 to 14. The cases sit on both sides of each edge, so a
    // shift of one pixel is noticed.
    struct Case {
        int x, y;
        bool inside;
    };
    for (Case c : {Case{10, 5, true}, Case{19, 14, true}, Case{9, 5, false}, Case{20, 5, false}, Case{10, 4, false},
                   Case{10, 15, false}})
        EXPECT_EQ(Pixel(c.x, c.y).r == 255, c.inside) << c.x << "," << c.y;
}

TEST_F(GLScene, ExplicitProjectionClipsDepthZeroToOne) {
    Camera* cam = MakeCamera(false);
    const float n = 1.0f, f = 10.0f;
    // Maps the near plane to depth 0 and the far plane to depth 1. With n = 1 and f = 10 both z
    // terms are about -1.111: a point at view z = -1 gives 0 / 1 = 0, and one at z = -10 gives 10
    // / 10 = 1.
    Matrix4x4 p = Matrix4x4::zero();
    p(0, 0) = 1.0f;
    p(1, 1) = 1.0f;
    p(2, 2) = -f / (f - n);
    p(2, 3) = -f * n / (f - n);
    // View space looks down -z, so negating z gives a positive w for points in front of the
    // camera.
    p(3, 2) = -1.0f;
    cam->SetProjectionMatrix(p);
    // Quads at distances from the camera (at z = -10), each filling the view.
    struct Case {
        float distance;
        bool visible;
    };
    // The distances lie just inside and just outside both planes.
    for (Case c : {Case{0.9f, false}, Case{1.1f, true}, Case{9.9f, true}, Case{10.5f, false}}) {
        auto* o = AddObject(Quad(-20, -20, 20, 20), MakeMaterial("Unlit/Color", Color::white()), -10.0f + c.distance);
        player.Step();
        EXPECT_EQ(Pixel(32, 32).r == 255, c.visible) << "at distance " << c.distance;
        // Removed before the next case; otherwise the visible quad at 9.9 would still turn the
        // pixel white when the one at 10.5 should be clipped.
        Object::DestroyImmediate(o);
    }
}

TEST_F(GLScene, PixelRectLimitsClearAndDraw) {
    Camera* back = MakeCamera(true, Color::red());
    // The lower depth draws first. In the other order the full-size red clear would cover the
    // inset.
    back->SetDepth(-1);
    Camera* inset = MakeCamera(true, Color::green());
    // The rectangle is position and size, so it covers pixels 8 to 23 in both directions. The red
    // neighbours show that the clear is confined to it too.
    inset->SetPixelRect(Rect(8, 8, 16, 16));
    player.Step();
    EXPECT_EQ(Pixel(8, 8), kGreen);
    EXPECT_EQ(Pixel(23, 23), kGreen);
    EXPECT_EQ(Pixel(7, 8), kRed);
    EXPECT_EQ(Pixel(24, 24), kRed);
}

TEST_F(GLScene, KeywordSelectsTheShaderVariant) {
    MakeCamera();
    // Two materials with the same shader, so a keyword set on one can be told apart from a keyword
    // set for all.
    auto local = MakeMaterial("Unlit/Texture", Color::white());
    auto plain = MakeMaterial("Unlit/Texture", Color::white());
    AddObject(Quad(0, 0, 32, 64), local);
    AddObject(Quad(32, 0, 64, 64), plain);
    player.Step();
    EXPECT_EQ(Pixel(16, 32), Color32(255, 255, 255, 255));
    local->EnableKeyword("TINT_RED");
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kRed);
    EXPECT_EQ(Pixel(48, 32), Color32(255, 255, 255, 255));
    // The global keyword reaches the second material, which never enabled it itself.
    Shader::EnableKeyword("TINT_RED");
    player.Step();
    EXPECT_EQ(Pixel(48, 32), kRed);
}

// A trilinear 64x64 texture, red at its first level and green at every other.
std::shared_ptr<Texture2D> RedThenGreenLevels() {
    // The last argument asks for mip levels, which the loop below fills one by one.
    auto tex = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, true);
    tex->filterMode = FilterMode::Trilinear;
    tex->SetPixels(std::vector<Color>(64 * 64, Color::red()), 0);
    for (int level = 1; level < tex->mipmapCount(); ++level) {
        // Each level halves the size, for example 64 >> 3 = 8, and never goes below one texel.
        int w = std::max(1, 64 >> level);
        tex->SetPixels(std::vector<Color>(size_t(w) * w, Color::green()), level);
    }
    // Called with false so that the green levels written above stay; the tests depend on finding
    // them.
    tex->Apply(false);
    return tex;
}

TEST_F(GLScene, MipmapsAreSampledAtADistance) {
    MakeCamera();
    auto tex = RedThenGreenLevels();
    auto big = MakeMaterial("Unlit/Texture", Color::white());
    big->SetMainTexture(tex);
    auto small = MakeMaterial("Unlit/Texture", Color::white());
    small->SetMainTexture(tex);
    // Here 64 texels cover 64 pixels, so the first, red level is used.
    AddObject(Quad(0, 0, 64, 64), big, 1.0f);
    // Here 64 texels are squeezed into 4 pixels, 16 per pixel, which calls for level 4 and so
    // green. It lies in front of the big quad.
    AddObject(Quad(2, 2, 6, 6), small, -1.0f);
    player.Step();
    EXPECT_EQ(Pixel(40, 40), kRed);
    EXPECT_EQ(Pixel(4, 4), kGreen);
}

TEST_F(GLScene, ATextureMarkedFirstLevelOnlyShowsNoOtherLevelUntilTheMarkGoes) {
    MakeCamera();
    auto tex = RedThenGreenLevels();
    // Anisotropic filtering is requested as well, and the mark must hold with it on.
    tex->anisoLevel = 4;
    auto small = MakeMaterial("Unlit/Texture", Color::white());
    small->SetMainTexture(tex);
    AddObject(Quad(2, 2, 6, 6), small, -1.0f);
    // Switching back and forth on one texture shows that a change of the mark takes effect after
    // the texture has already been drawn.
    for (bool firstOnly : {true, false, true}) {
        tex->firstLevelOnly = firstOnly;
        player.Step();
        EXPECT_EQ(Pixel(4, 4), firstOnly ? kRed : kGreen) << "first level only: " << firstOnly;
    }
}

TEST_F(GLScene, TextureFormatsUploadAsTheirColours) {
    MakeCamera();
    struct Case {
        TextureFormat format;
        Color32 expect;
    };
    // Alpha8 stores no colour and shows as white. RGB565 has 5, 6 and 5 bits, so its values are
    // steps of 255/31 and 255/63: 8 is step 1, 202 is step 50 and 33 is step 4.
    std::vector<Case> cases = {{TextureFormat::RGBA32, Color32(10, 200, 30, 255)},
                               {TextureFormat::ARGB32, Color32(10, 200, 30, 255)},
                               {TextureFormat::RGB24, Color32(10, 200, 30, 255)},
                               {TextureFormat::Alpha8, Color32(255, 255, 255, 255)},
                               {TextureFormat::RGB565, Color32(8, 202, 33, 255)}};
    for (const Case& c : cases) {
        auto tex = std::make_shared<Texture2D>(4, 4, c.format, false);
        tex->SetPixels(std::vector<Color>(16, Color32(10, 200, 30, 255)));
        tex->Apply(false);
        auto m = MakeMaterial("Unlit/Texture", Color::white());
        m->SetMainTexture(tex);
        auto* o = AddObject(Quad(0, 0, 64, 64), m);
        player.Step();
        // The tolerance of 4 leaves room for rounding to a neighbouring green step, for example
        // 198 instead of 202.
        EXPECT_TRUE(Near(Pixel(32, 32), c.expect, 4)) << int(c.format) << " " << Pixel(32, 32);
        // Each quad fills the view at the same depth, so the old one must go before the next
        // format is drawn.
        Object::DestroyImmediate(o);
    }
    // DXT1: one 4x4 block, colour 0 pure red (565), every index 0.
    auto dxt = std::make_shared<Texture2D>(4, 4, TextureFormat::DXT1, false);
    // Raw data is taken as stored blocks, and the load reports whether it was accepted.
    ASSERT_TRUE(dxt->LoadRawTextureData({0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0}));
    auto m = MakeMaterial("Unlit/Texture", Color::white());
    m->SetMainTexture(dxt);
    auto* red = AddObject(Quad(0, 0, 64, 64), m);
    player.Step();
    EXPECT_EQ(Pixel(32, 32), kRed);
    Object::DestroyImmediate(red);
    // DXT5: alpha block (both ends 255, indices 0), then a colour block of pure blue.
    auto dxt5 = std::make_shared<Texture2D>(4, 4, TextureFormat::DXT5, false);
    ASSERT_TRUE(dxt5->LoadRawTextureData({255, 255, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0x00, 0x00, 0, 0, 0, 0}));
    auto m5 = MakeMaterial("Unlit/Texture", Color::white());
    m5->SetMainTexture(dxt5);
    AddObject(Quad(0, 0, 64, 64), m5);
    player.Step();
    EXPECT_EQ(Pixel(32, 32), kBlue);
}

TEST_F(GLScene, ClearFlagsOfALaterCamera) {
    struct Case {
        CameraClearFlags flags;
        bool keepsColour;
    };
    // The second camera draws nothing but its clear. SolidColor and Skybox both replace the red
    // with its blue background, while Depth and Nothing leave the colour alone.
    for (Case c : {Case{CameraClearFlags::SolidColor, false}, Case{CameraClearFlags::Skybox, false},
                   Case{CameraClearFlags::Depth, true}, Case{CameraClearFlags::Nothing, true}}) {
        Camera* first = MakeCamera(true, Color::red());
        first->SetDepth(-1);
        Camera* second = MakeCamera(true, Color::blue());
        second->SetClearFlags(c.flags);
        player.Step();
        EXPECT_EQ(Pixel(32, 32), c.keepsColour ? kRed : kBlue) << int(c.flags);
        // The whole object is destroyed with its camera, so the next case starts without cameras
        // from this one.
        Object::DestroyImmediate(first->sceneObject());
        Object::DestroyImmediate(second->sceneObject());
    }
}

TEST_F(GLScene, BlitRunsTheChosenMaterialPass) {
    auto src = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    src->SetPixels(std::vector<Color>(4, Color32(255, 128, 0, 255)));
    src->Apply(false);
    auto twoPass = MakeMaterial("Test/TwoPass", Color::white());
    auto dst = std::make_shared<RenderTexture>(8, 8, 0);
    // The two passes give different results for the same source, so the wrong pass can't go
    // unnoticed. Pass 1 is expected to turn (255, 128, 0) into (0, 255, 128), its channels moved
    // round by one.
    device->Blit(src, dst, twoPass.get(), 1);
    auto px = device->ReadPixels(dst, 0, 0, 8, 8);
    ASSERT_EQ(px.size(), 64u);
    // Index 27 is column 3 of row 3 in an image 8 pixels wide.
    EXPECT_TRUE(Near(px[27], Color32(0, 255, 128, 255))) << px[27];
    device->Blit(src, dst, twoPass.get(), 0);
    // Pass 0 is expected to give the inverse: 255 - 255, 255 - 128 and 255 - 0.
    EXPECT_TRUE(Near(device->ReadPixels(dst, 3, 3, 1, 1)[0], Color32(0, 127, 255, 255)));
    // A plain copy between render textures.
    auto copy = std::make_shared<RenderTexture>(8, 8, 0);
    device->Blit(dst, copy);
    EXPECT_TRUE(Near(device->ReadPixels(copy, 5, 5, 1, 1)[0], Color32(0, 127, 255, 255)));
}

TEST_F(GLScene, HalfFloatAndTemporaryTargetsRender) {
    for (RenderTextureFormat format : {RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGB32}) {
        // The fixture's target is replaced before the camera is made, so the camera draws into the
        // temporary one and Pixel reads from it.
        target = RenderTexture::GetTemporary(16, 16, 24, format);
        Camera* cam = MakeCamera(true, Color(0.5f, 0.25f, 0.0f, 1.0f));
        player.Step();
        EXPECT_TRUE(Near(Pixel(8, 8), Color32(128, 64, 0, 255), 2)) << Pixel(8, 8);
        RenderTexture::ReleaseTemporary(target);
        // The camera goes with its case, so it doesn't draw again in the next one.
        Object::DestroyImmediate(cam->sceneObject());
    }
}

TEST_F(GLScene, HooksRunAroundTheDrawWithTheCurrentCamera) {
    // Writes each callback into a shared list, so the order across several objects can be compared
    // at once. The pointer must be set before the first frame because the callbacks use it
    // unchecked.
    struct Probe : Component {
        std::vector<std::string>* log = nullptr;
        void OnPreCull() override { log->push_back("PreCull"); }
        void OnWillRenderObject() override {
            // Recording the name shows that the current camera is already set while objects are
            // being prepared.
            log->push_back(Camera::current() ? "Will:" + Camera::current()->name() : "Will:none");
        }
        void OnPostRender() override { log->push_back("PostRender"); }
    };
    std::vector<std::string> log;
    Camera* cam = MakeCamera();
    cam->sceneObject()->SetName("Cam");
    cam->sceneObject()->AddComponent<Probe>()->log = &log;
    auto* seen = AddObject(Quad(0, 0, 8, 8), MakeMaterial("Unlit/Color", Color::white()));
    seen->AddComponent<Probe>()->log = &log;
    auto* masked = AddObject(Quad(0, 0, 8, 8), MakeMaterial("Unlit/Color", Color::white()));
    masked->SetLayer(5);
    masked->AddComponent<Probe>()->log = &log;
    // Clears bit 5 and keeps the rest, so this camera skips layer 5, where the masked object is.
    cam->SetCullingMask(~(1 << 5));
    player.Step();
    // Comparing the whole list also proves that the masked object got no callback and that each
    // hook ran once.
    EXPECT_EQ(log, V({"PreCull", "Will:Cam", "PostRender"}));
    EXPECT_FALSE(masked->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(GLScene, BrokenShaderLogsOnceAndDrawsNothing) {
    MakeCamera();
    LogCapture logs;
    AddObject(Quad(0, 0, 32, 64), MakeMaterial("Test/Broken", Color::white()));
    AddObject(Quad(32, 0, 64, 64), MakeMaterial("Unlit/Color", Color::green()));
    player.Step();
    // The second frame meets the broken shader again and must not log it again.
    player.Step();
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_EQ(logs.errors[0].rfind("Shader.Compile: Test/Broken (fragment) line 8: error:", 0), 0u) << logs.errors[0];
    EXPECT_NE(logs.errors[0].find("undefinedName"), std::string::npos);
    // The left half keeps the background, while the right one shows that one failed material
    // doesn't stop the others.
    EXPECT_EQ(Pixel(16, 32), kBlack);
    EXPECT_EQ(Pixel(48, 32), kGreen);
}

TEST_F(GLScene, MeshWithIndicesOutOfRangeLogsAndDrawsNothing) {
    MakeCamera();
    LogCapture logs;
    auto bad = std::make_shared<Mesh>("bad");
    bad->SetVertices({{0, 0, 0}, {32, 0, 0}, {0, 64, 0}, {32, 64, 0}});
    // Index 7 is past the four vertices, so the list is refused with one error and the mesh is
    // left without triangles.
    EXPECT_FALSE(bad->SetTriangles({0, 2, 1, 2, 7, 1}, 0));
    ASSERT_EQ(logs.errors.size(), 1u);
    AddObject(bad, MakeMaterial("Unlit/Color", Color::red()));
    AddObject(Quad(32, 0, 64, 64), MakeMaterial("Unlit/Color", Color::green()));
    player.Step();
    // Still one error: drawing the mesh without triangles is silent.
    EXPECT_EQ(logs.errors.size(), 1u);
    EXPECT_EQ(Pixel(16, 32), kBlack);
    EXPECT_EQ(Pixel(48, 32), kGreen);
}

TEST_F(GLScene, SubMeshesDrawWithTheirOwnMaterials) {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>("two");
    mesh->SetVertices(
        {{0, 0, 0}, {32, 0, 0}, {0, 64, 0}, {32, 64, 0}, {32, 0, 0}, {64, 0, 0}, {32, 64, 0}, {64, 64, 0}});
    // Both lists index the same eight vertices, and the count must be raised before sub-mesh 1 can
    // be filled.
    mesh->SetSubMeshCount(2);
    ASSERT_TRUE(mesh->SetTriangles({0, 2, 1, 2, 3, 1}, 0));
    ASSERT_TRUE(mesh->SetTriangles({4, 6, 5, 6, 7, 5}, 1));
    auto* o = AddObject(mesh, nullptr);
    // Materials pair with sub-meshes by position: red for the first, blue for the second.
    o->GetComponent<MeshRenderer>()->SetSharedMaterials(
        {MakeMaterial("Unlit/Color", Color::red()), MakeMaterial("Unlit/Color", Color::blue())});
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kRed);
    EXPECT_EQ(Pixel(48, 32), kBlue);
}

TEST_F(GLScene, TextureScaleAndOffsetAndVertexColours) {
    MakeCamera();
    auto tex = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    // Point filtering keeps red from bleeding into the green texel near their border.
    tex->filterMode = FilterMode::Point;
    tex->SetPixels({Color::red(), Color::green()});
    tex->Apply(false);
    auto m = MakeMaterial("Unlit/Texture", Color::white());
    m->SetMainTexture(tex);
    // With the offset below, u runs from 0 × 0.5 + 0.5 = 0.5 to 1, which is the right half of the
    // texture.
    m->SetMainTextureScale({0.5f, 1});
    m->SetMainTextureOffset({0.5f, 0});
    auto quad = Quad(0, 0, 64, 32);
    // White vertex colours leave the texture's colour as it is.
    quad->SetColors(std::vector<Color>(4, Color(1, 1, 1, 1)));
    AddObject(quad, m);
    auto tinted = Quad(0, 32, 64, 64);
    // Vertex colour multiplies the material's: half grey times white gives about 128.
    tinted->SetColors(std::vector<Color>(4, Color(0.5f, 0.5f, 0.5f, 1)));
    auto plain = MakeMaterial("Unlit/Color", Color::white());
    AddObject(tinted, plain);
    player.Step();
    // Only the right texel is in view after the offset.
    EXPECT_EQ(Pixel(2, 16), kGreen);
    EXPECT_EQ(Pixel(60, 16), kGreen);
    EXPECT_TRUE(Near(Pixel(32, 48), Color32(128, 128, 128, 255), 2)) << Pixel(32, 48);
}

TEST_F(GLScene, WorldToCameraMatrixAndManualRenderOfADisabledCamera) {
    Camera* cam = MakeCamera();
    AddObject(Quad(0, 0, 16, 16), MakeMaterial("Unlit/Color", Color::white()));
    // Looking from x = 16 further right: the quad moves 16 pixels left, off the target.
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({-48, -32, 10});
    // Replaces the view that would follow from the camera's transform until it is reset below.
    cam->SetWorldToCameraMatrix(view);
    cam->SetEnabled(false);
    RenderTexture::SetActive(target);
    // Blue differs from both the black background and the white quad, so an untouched target can
    // be recognised.
    GL::Clear(true, true, Color::blue());
    RenderTexture::SetActive(nullptr);
    player.Step();
    EXPECT_EQ(Pixel(8, 8), kBlue) << "a disabled camera does not draw in the frame";
    // A manual render works although the camera is disabled. The quad now lies left of the view,
    // so the black clear is all that shows.
    cam->Render();
    EXPECT_EQ(Pixel(8, 8), kBlack);
    cam->ResetWorldToCameraMatrix();
    cam->Render();
    // After the reset the camera's own view applies again and the quad is back in place.
    EXPECT_EQ(Pixel(8, 8), Color32(255, 255, 255, 255));
}

TEST_F(GLScene, TruncatedOrNonImageFilesLogOneLineEach) {
    // A good image loads first, so the failures below come from the files and not from the lookup.
    ASSERT_TRUE(Resources::Load<Texture2D>("Textures/red"));
    for (const char* path : {"Textures/truncated", "Textures/notimage"}) {
        LogCapture logs;
        EXPECT_FALSE(Resources::Load<Texture2D>(path)) << path;
        ASSERT_EQ(logs.errors.size(), 1u) << path;
        // Dropping the nine characters of `Textures/` leaves the file's name, which the message
        // must contain.
        EXPECT_NE(logs.errors[0].find(std::string(path).substr(9)), std::string::npos) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find("is not a readable PNG or JPEG image"), std::string::npos);
    }
}

TEST_F(GLScene, TextureThatCannotBeUploadedLeavesItsObjectUndrawn) {
    MakeCamera();
    LogCapture logs;
    // A format this device is expected to refuse. The error comes at upload, during drawing, and
    // not when the texture is made.
    auto etc = std::make_shared<Texture2D>(4, 4, TextureFormat::PVRTC_RGB4, false);
    etc->name = "pvr";
    auto m = MakeMaterial("Unlit/Texture", Color::white());
    m->SetMainTexture(etc);
    AddObject(Quad(0, 0, 32, 64), m);
    AddObject(Quad(32, 0, 64, 64), MakeMaterial("Unlit/Color", Color::green()));
    player.Step();
    // A second frame checks that the failed upload isn't reported again.
    player.Step();
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("GraphicsDevice.Upload: texture 'pvr'"), std::string::npos) << logs.errors[0];
    EXPECT_EQ(Pixel(16, 32), kBlack);
    EXPECT_EQ(Pixel(48, 32), kGreen);
}

TEST_F(GLScene, ImmediateQuadsDrawInTheCameraHook) {
    // Draws from inside the camera's callback, while its target is still the one being drawn to.
    struct Overlay : Component {
        std::shared_ptr<Material> material;
        void OnPostRender() override {
            // The pass must be chosen before any vertices are sent, as it supplies the shader and
            // colour for them.
            ASSERT_TRUE(material->SetPass(0));
            // Paired with PopMatrix below, so the matrices loaded here don't outlast the callback.
            GL::PushMatrix();
            GL::LoadOrtho();
            GL::Begin(GL::QUADS);
            // LoadOrtho maps the view to 0 to 1 on both axes, so x from 0.5 to 1 is the right
            // half.
            GL::Vertex3(0.5f, 0.0f, 0.1f);
            GL::Vertex3(0.5f, 1.0f, 0.1f);
            GL::Vertex3(1.0f, 1.0f, 0.1f);
            GL::Vertex3(1.0f, 0.0f, 0.1f);
            GL::End();
            // Pixels, with y running down from the top.
            GL::LoadPixelMatrix(0, 64, 64, 0);
            GL::Begin(GL::QUADS);
            // A 16-pixel square at the top left. Since y runs down here, it covers rows 48 to 63
            // when counted from the bottom.
            GL::Vertex3(0, 0, 0.1f);
            GL::Vertex3(16, 0, 0.1f);
            GL::Vertex3(16, 16, 0.1f);
            GL::Vertex3(0, 16, 0.1f);
            GL::End();
            GL::PopMatrix();
        }
    };
    Camera* cam = MakeCamera();
    auto* overlay = cam->sceneObject()->AddComponent<Overlay>();
    overlay->material = MakeMaterial("Unlit/Transparent", Color::green());
    player.Step();
    EXPECT_EQ(Pixel(48, 32), kGreen);
    EXPECT_EQ(Pixel(8, 32), kBlack);
    // Row 56 lies in the square; with y running up, the square would be at the bottom and this
    // pixel black.
    EXPECT_EQ(Pixel(8, 56), kGreen);
    // Choosing a pass the material doesn't have returns false.
    EXPECT_FALSE(overlay->material->SetPass(3));
}

TEST_F(GLScene, DrawMeshNowAndReadPixelsIntoATexture) {
    auto material = MakeMaterial("Unlit/Color", Color::blue());
    // No camera takes part here, so the target has to be made active by hand for the clear, the
    // draw and the read.
    RenderTexture::SetActive(target);
    GL::Clear(true, true, Color::red());
    ASSERT_TRUE(material->SetPass(0));
    GL::PushMatrix();
    // Without arguments the matrix fits the active target, one unit per pixel.
    GL::LoadPixelMatrix();
    // The 8-pixel quad is moved by 4, so it covers pixels 4 to 11. The checks at 2, 4, 11 and 12
    // bracket both edges.
    Graphics::DrawMeshNow(Quad(0, 0, 8, 8), Matrix4x4::Translate({4, 4, 0}));
    GL::PopMatrix();
    Texture2D copy(16, 16, TextureFormat::RGBA32, false);
    // Reads from the active target, so it must come before the target is released on the next
    // line.
    ASSERT_TRUE(copy.ReadPixels(Rect(0, 0, 16, 16), 0, 0));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(Color32(copy.GetPixel(2, 2)), kRed);
    EXPECT_EQ(Color32(copy.GetPixel(4, 4)), kBlue);
    EXPECT_EQ(Color32(copy.GetPixel(11, 11)), kBlue);
    EXPECT_EQ(Color32(copy.GetPixel(12, 12)), kRed);
    LogCapture logs;
    // Sixteen columns starting at x = 4 would need a width of 20 in a texture of 16, so the read
    // is refused with one error.
    EXPECT_FALSE(copy.ReadPixels(Rect(0, 0, 16, 16), 4, 0));
    EXPECT_EQ(logs.errors.size(), 1u);
}

TEST_F(GLScene, GraphicsBlitCopiesBetweenTargets) {
    RenderTexture::SetActive(target);
    GL::Clear(true, true, Color(0, 0.5f, 1, 1));
    RenderTexture::SetActive(nullptr);
    auto half = RenderTexture::GetTemporary(16, 16);
    // The sizes differ, so this also scales. The source is one flat colour, which scaling can't
    // change.
    Graphics::Blit(target, half);
    EXPECT_TRUE(Near(device->ReadPixels(half, 8, 8, 1, 1)[0], Color32(0, 128, 255, 255)));
    RenderTexture::ReleaseTemporary(half);
}

TEST_F(GLScene, IncludedFileBringsItsFunctionsAndKeywords) {
    MakeCamera();
    auto shared = MakeMaterial("Test/Included", Color::green());
    AddObject(Quad(0, 0, 64, 64), shared);
    player.Step();
    EXPECT_EQ(Pixel(32, 32), kGreen);
    // The keyword group is declared only in the included file.
    shared->EnableKeyword("SHARED_BLUE");
    player.Step();
    EXPECT_EQ(Pixel(32, 32), kBlue);
}

TEST_F(GLScene, MissingIncludeLogsItsLineAndDrawsNothing) {
    MakeCamera();
    LogCapture logs;
    AddObject(Quad(0, 0, 64, 64), MakeMaterial("Test/MissingInclude", Color::white()));
    player.Step();
    player.Step();
    // Two frames were drawn, yet the missing include is reported once.
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_EQ(logs.errors[0], "Shader.Include: Test/MissingInclude line 2: no GLSL file Shaders/Test/Nowhere.glsl");
    EXPECT_EQ(Pixel(32, 32), kBlack);
}

TEST_F(GLScene, FloatDepthTargetKeepsTheNearerQuad) {
    // Replaced before the camera is made, as the camera draws into the fixture's target.
    target = std::make_shared<RenderTexture>(kSize, kSize, 32);
    EXPECT_EQ(target->depth(), 32);
    Camera* camera = MakeCamera(false);
    camera->SetNearClipPlane(0.03f);
    // With the near plane at 0.03 the range spans a ratio of over a billion, which demands much of
    // the depth precision.
    camera->SetFarClipPlane(33554432.0f);
    // Two quads a thousandth apart at 100 units, the far one drawn first.
    AddObject(Quad(-50, -50, 50, 50), MakeMaterial("Unlit/Color", Color::red()), 90.1f, "Far");
    AddObject(Quad(-50, -50, 0, 0), MakeMaterial("Unlit/Color", Color::green()), 90.0f, "Near");
    player.Step();
    // The smaller green quad covers only the lower left quarter, so (48, 48) still shows the far
    // one.
    EXPECT_EQ(Pixel(16, 16), kGreen);
    EXPECT_EQ(Pixel(48, 48), kRed);
}

TEST_F(GLScene, DrawnIndexCountCutsTheListWithoutTouchingIt) {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>("two");
    mesh->SetVertices(
        {{0, 0, 0}, {32, 0, 0}, {0, 64, 0}, {32, 64, 0}, {32, 0, 0}, {64, 0, 0}, {32, 64, 0}, {64, 64, 0}});
    // One sub-mesh of 12 indices: the first six cover the left half, the last six the right.
    mesh->SetTriangles({0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5});
    AddObject(mesh, MakeMaterial("Unlit/Color", Color::green()));
    const uint64_t version = mesh->version();
    mesh->SetDrawnIndexCount(0, 6);
    // Limiting the draw doesn't count as a change to the mesh, so its version stays the same.
    EXPECT_EQ(mesh->version(), version);
    EXPECT_EQ(mesh->drawnIndexCount(0), 6);
    player.Step();
    // Six indices are the two left triangles, so the right half stays black.
    EXPECT_EQ(Pixel(16, 32), kGreen);
    EXPECT_EQ(Pixel(48, 32), kBlack);
    mesh->SetDrawnIndexCount(0, 100); // more than there are: all of them
    EXPECT_EQ(mesh->drawnIndexCount(0), 12);
    player.Step();
    EXPECT_EQ(Pixel(48, 32), kGreen);
    // Zero is a valid count and means that nothing is drawn; it doesn't stand for the whole list.
    mesh->SetDrawnIndexCount(0, 0);
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kBlack);
}

} // namespace
