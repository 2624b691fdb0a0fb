/*
 * Checks two unrelated helpers: the test for supported render texture formats, which keeps its
 * positive answers for the whole process, and the name search. The format tests run in a GL scene
 * and swap in their own support source to count how often the platform is asked.
 */
#include "common/Utils.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include <set>
#include <string>

namespace {

using Engine::RenderTexture;
using Engine::RenderTextureFormat;
using Morvane::Utils;

class RenderTextureFormatTest : public GLScene {
protected:
    // Answers and the replaced source outlive a test, so they are reset on both sides of it. The
    // destructor body runs before the scene's own teardown, so the target is no longer active by
    // then.
    RenderTextureFormatTest() { Utils::ResetSupportedRenderTextureFormats(); }
    ~RenderTextureFormatTest() override {
        Utils::ResetSupportedRenderTextureFormats();
        RenderTexture::SetActive(nullptr);
    }
};

TEST_F(RenderTextureFormatTest, FormatsTheGpuRendersIntoWorkAndTheActiveTargetIsKept) {
    // With a known target active, a check that leaves another one bound is noticed.
    RenderTexture::SetActive(target);
    for (auto f : {RenderTextureFormat::ARGB32, RenderTextureFormat::R8, RenderTextureFormat::ARGBHalf})
        EXPECT_TRUE(Utils::SupportsRenderTextureFormat(f)) << static_cast<int>(f);
    EXPECT_EQ(RenderTexture::active(), target);
}

TEST_F(RenderTextureFormatTest, PlatformRefusalIsNotCachedButAnAnswerIs) {
    std::set<RenderTextureFormat> refused{RenderTextureFormat::ARGB32};
    int asked = 0;
    Utils::SetRenderTextureFormatSupportSource([&](RenderTextureFormat f) {
        ++asked;
        return refused.count(f) == 0;
    });
    EXPECT_FALSE(Utils::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    refused.clear();
    // The refusal was not kept, so the platform is asked a second time and its new answer counts.
    EXPECT_TRUE(Utils::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    EXPECT_EQ(asked, 2);
    // Cached now: the platform is not asked again, even if it changed its mind.
    refused.insert(RenderTextureFormat::ARGB32);
    EXPECT_TRUE(Utils::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    EXPECT_EQ(asked, 2);
}

TEST(UtilsSearchFunction, BlankOrLeadingSThenTheLiteralTermIgnoringCase) {
    struct Case {
        const char* text;
        const char* search;
        bool match;
    };
    // A match needs a blank or a leading s, in either case, right before the term: "Sirius"
    // matches "irius", while "Alpha Centauri" does not match "alpha". An empty term matches after
    // the blank in "x a".
    const Case cases[] = {
        {"Alpha Centauri", "cen", true},
        {"Alpha Centauri", "CENTAURI", true},
        {"Alpha Centauri", "alpha", false}, // no blank before it
        {"sAlpha", "alpha", true},
        {"Sirius", "irius", true},
        {"SIRIUS", "Irius", true},
        {"Alpha\tCen", "cen", true},
        {"Alpha Ce", "cen", false},
        {"a b.c", "b.c", true},
        {"a bxc", "b.c", false}, // the dot is literal
        {"Vega", ".*", false},
        {" Vega", ".*", false},
        {"x a(b", "a(b", true}, // would not even compile as a pattern
        {"x a", "a|", false},
        {"x [ab]", "[ab]", true},
        {"x a", "[ab]", false},
        {"x \\d", "\\d", true},
        {"x 5", "\\d", false},
        {"x a", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::SearchFunction(c.text, c.search), c.match) << c.text << " / " << c.search;
}

} // namespace
