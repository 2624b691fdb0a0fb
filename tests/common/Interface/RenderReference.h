#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Host/HeadlessHost.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

namespace TestSupport {

// Reads a render target back, writes it as `name`.png beside the tests and
// compares it with the reference picture of that name (made once with
// NOCTILO_UPDATE_REFERENCE=1 and checked by eye). Edge pixels may round
// differently between drivers: at most one pixel in 200 may differ by more
// than the tolerance.
inline void ExpectMatchesReference(Engine::GraphicsDevice& device, const std::shared_ptr<Engine::RenderTexture>& screen,
                                   const std::string& reference, const std::string& name) {
    const int w = screen->width(), h = screen->height();
    auto px = device.ReadPixels(screen, 0, 0, w, h);
    ASSERT_EQ(px.size(), static_cast<size_t>(w * h));
    Engine::Texture2D shot(w, h, Engine::TextureFormat::RGBA32, false);
    shot.SetPixels32(px);
    auto png = shot.EncodeToPNG();
    auto out = std::filesystem::current_path() / (name + ".png");
    ASSERT_TRUE(Engine::HeadlessHost::WriteFile(out.string(), png));
    if (std::getenv("NOCTILO_UPDATE_REFERENCE")) {
        ASSERT_TRUE(Engine::HeadlessHost::WriteFile(reference, png));
    }
    std::ifstream in(reference, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Engine::Texture2D expected(2, 2);
    ASSERT_TRUE(expected.LoadImage(bytes))
        << "no reference " << reference << "; run once with NOCTILO_UPDATE_REFERENCE=1";
    ASSERT_EQ(expected.width(), w);
    ASSERT_EQ(expected.height(), h);
    auto ref = expected.GetPixels32();
    int off = 0;
    for (size_t i = 0; i < px.size(); ++i)
        if (!Near(px[i], ref[i], 6)) ++off;
    EXPECT_LE(off, w * h / 200) << "see " << out;
}

} // namespace TestSupport
