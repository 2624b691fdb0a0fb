/*
 * Shared support for the font tests: it finds font files by name and gives each test a DejaVu font
 * of size 16. The catalog is reset before the lookup and again after the test, so one test's
 * catalog state does not reach the next.
 */
#pragma once
#include "../EngineTestUtil.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The system fonts the project installs (scripts/setup); tests skip without them.
inline std::optional<Engine::FontFile> SystemFont(const char* fileName) {
    return Engine::FontCatalog::FindFileNamed(fileName);
}

class FontTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FontCatalog::ResetForTests();
        auto dejavu = SystemFont("DejaVuSans.ttf");
        // GTEST_SKIP returns from this function only. A derived SetUp goes on running and must
        // check IsSkipped() before it uses the font, which is still null then.
        if (!dejavu || !SystemFont("NotoSansArabic-Regular.ttf") || !SystemFont("NotoSansCJK-Regular.ttc"))
            GTEST_SKIP() << "system fonts missing";
        font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
    }
    void TearDown() override { Engine::FontCatalog::ResetForTests(); }

    // Sum of atlas coverage inside a glyph's UV rectangle, and outside it within `margin` pixels.
    static long Coverage(const Engine::Font& f, const Engine::CharacterInfo& ci) {
        const auto& tex = *f.texture();
        const auto& px = tex.GetRawTextureData();
        // Adding 0.5 before the cast rounds to the nearest texel, so a product of 63.9999 gives 64
        // and not 63.
        int x0 = static_cast<int>(ci.uvBottomLeft.x * tex.width() + 0.5f);
        int y0 = static_cast<int>(ci.uvBottomLeft.y * tex.height() + 0.5f);
        int x1 = static_cast<int>(ci.uvTopRight.x * tex.width() + 0.5f);
        int y1 = static_cast<int>(ci.uvTopRight.y * tex.height() + 0.5f);
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += px[static_cast<size_t>(y) * tex.width() + x];
        return sum;
    }

    std::shared_ptr<Engine::Font> font;
};
