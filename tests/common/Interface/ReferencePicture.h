#pragma once
// Compares a drawn screen with a committed picture that was made once and
// checked by eye; NOCTILO_UPDATE_REFERENCE=1 writes the picture anew.
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Interface/MouseManager.h"
#include "common/Utils.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Rendering/Texture2D.h"

namespace TestSupport {

// An orthographic camera drawing the interface frame (one unit per pixel,
// origin at the centre) into `screen`.
inline Engine::Camera* MakeInterfaceCamera(const std::shared_ptr<Engine::RenderTexture>& screen,
                                           Engine::Color background, int cullingMask = ~0) {
    auto* node = Engine::SceneObject::Create("InterfaceCamera");
    auto* cam = node->AddComponent<Engine::Camera>();
    cam->SetTargetTexture(screen);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(static_cast<float>(screen->height()) / 2.0f);
    cam->SetNearClipPlane(-100);
    cam->SetFarClipPlane(100);
    cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(background);
    cam->SetCullingMask(cullingMask);
    node->transform()->SetPosition({0, 0, -10});
    return cam;
}

// A GPU scene over a screen of w x h pixels with the generated interface
// resources, drawn into `screen`; the screen and the router are reset after.
class InterfaceScreenScene : public GLScene {
protected:
    InterfaceScreenScene(int w, int h) {
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Screen::SetSize(w, h);
        Morvane::Interface::MouseManager::ResetForTests();
        screen = std::make_shared<Engine::RenderTexture>(w, h, 24);
    }
    ~InterfaceScreenScene() override {
        Morvane::Interface::MouseManager::ResetForTests();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }

    std::shared_ptr<Engine::RenderTexture> screen;
};

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the screen to `shotName` in the working folder and expects at most one
// pixel in 200 to differ from the reference by more than `tolerance` per channel
// (edge pixels may round differently between drivers).
inline void ExpectMatchesReference(Engine::GraphicsDevice& device, const std::shared_ptr<Engine::RenderTexture>& screen,
                                   const std::string& reference, const std::string& shotName, int tolerance = 6) {
    const int w = screen->width(), h = screen->height();
    auto px = device.ReadPixels(screen, 0, 0, w, h);
    ASSERT_EQ(px.size(), static_cast<size_t>(w * h));
    Engine::Texture2D shot(w, h, Engine::TextureFormat::RGBA32, false);
    shot.SetPixels32(px);
    auto png = shot.EncodeToPNG();
    auto out = std::filesystem::current_path() / shotName;
    ASSERT_TRUE(Engine::HeadlessHost::WriteFile(out.string(), png));
    if (std::getenv("NOCTILO_UPDATE_REFERENCE")) {
        ASSERT_TRUE(Engine::HeadlessHost::WriteFile(reference, png));
    }

    Engine::Texture2D ref(2, 2);
    ASSERT_TRUE(ref.LoadImage(ReadAll(reference))) << "no reference; run once with NOCTILO_UPDATE_REFERENCE=1";
    ASSERT_EQ(ref.width(), w);
    ASSERT_EQ(ref.height(), h);
    auto expected = ref.GetPixels32();
    int off = 0;
    for (size_t i = 0; i < px.size(); ++i)
        if (!Near(px[i], expected[i], tolerance)) ++off;
    EXPECT_LE(off, w * h / 200) << "see " << out;
}

} // namespace TestSupport

namespace TestSupport {

// Writes the screen to `shotName` for review and measures the drawn picture:
// the box of every pixel unlike `background`, and the mean channel difference
// (0..255) inside it from the picture file stretched over that box (255
// without a file). A check
// against the file the view was given, so no drawn reference is kept.
struct DrawnPicture {
    int width = 0, height = 0;
    double meanDifference = 255;
};

inline DrawnPicture MeasureDrawnPicture(Engine::GraphicsDevice& device,
                                        const std::shared_ptr<Engine::RenderTexture>& screen,
                                        Engine::Color32 background, const std::string& picture,
                                        const std::string& shotName) {
    const int w = screen->width(), h = screen->height();
    auto px = device.ReadPixels(screen, 0, 0, w, h);
    Engine::Texture2D shot(w, h, Engine::TextureFormat::RGBA32, false);
    shot.SetPixels32(px);
    Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / shotName).string(), shot.EncodeToPNG());
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!Near(px[static_cast<size_t>(y) * w + x], background, 6)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    DrawnPicture drawn;
    if (x1 < x0) return drawn;
    drawn.width = x1 - x0 + 1, drawn.height = y1 - y0 + 1;
    Engine::Texture2D source(2, 2);
    if (picture.empty() || !source.LoadImage(ReadAll(picture))) return drawn;
    const auto src = source.GetPixels32();
    double sum = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int sx = std::min(source.width() - 1, (x - x0) * source.width() / drawn.width);
            const int sy = std::min(source.height() - 1, (y - y0) * source.height() / drawn.height);
            const auto& a = px[static_cast<size_t>(y) * w + x];
            const auto& b = src[static_cast<size_t>(sy) * source.width() + sx];
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    drawn.meanDifference = sum / (3.0 * drawn.width * drawn.height);
    return drawn;
}

} // namespace TestSupport
