#include "tests/platform/Text/TextTestUtil.h"

#include <cmath>

#include "common/Interface/FontScripts/POIMeshBuilder.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Text/Font.h"

namespace {

using Morvane::POIMeshBuilder;

class POIMeshBuilderTest : public FontTestBase {};

TEST_F(POIMeshBuilderTest, OneCentredQuadPerCharacterWithTheGlyphsMetrics) {
    auto mesh = POIMeshBuilder::Instance().BuildPlainTextMesh("Mare", font, 20);
    ASSERT_EQ(mesh->vertexCount(), 16);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 24u);
    EXPECT_EQ(mesh->uv().size(), 16u);
    // Centred: the block's middle is at the origin within a pixel.
    EXPECT_NEAR(mesh->bounds().center.x, 0, 1.5f);
    Engine::CharacterInfo m;
    ASSERT_TRUE(font->GetCharacterInfo(U'M', m, 20));
    const auto& v = mesh->vertices();
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, static_cast<float>(m.glyphWidth()));
    EXPECT_FLOAT_EQ(v[0].y - v[1].y, static_cast<float>(m.glyphHeight()));
    EXPECT_EQ(mesh->uv()[0], m.uvTopLeft);
    EXPECT_EQ(mesh->uv()[3], m.uvBottomRight);
    // Character order along x, triangles (4k, 4k+3, 4k+1) and (4k, 4k+2, 4k+3).
    for (int k = 1; k < 4; ++k) EXPECT_GT(v[static_cast<size_t>(4 * k)].x, v[static_cast<size_t>(4 * k - 4)].x);
    const auto& t = mesh->GetTriangles(0);
    EXPECT_EQ(std::vector<int>(t.begin() + 6, t.begin() + 12), (std::vector<int>{4, 7, 5, 4, 6, 7}));
    EXPECT_EQ(POIMeshBuilder::Instance().BuildPlainTextMesh("", font, 20)->vertexCount(), 0);
}

TEST_F(POIMeshBuilderTest, AMissingGlyphKeepsTheOthersInPlace) {
    font->SetFallbacks({}); // DejaVu alone has no CJK
    auto with = POIMeshBuilder::Instance().BuildPlainTextMesh("a\xe6\x98\x9f"
                                                              "b",
                                                              font, 20);
    ASSERT_EQ(with->vertexCount(), 12);
    const auto& v = with->vertices();
    for (size_t i = 4; i < 8; ++i) EXPECT_EQ(v[i], Engine::Vector3(0, 0, 0));
    const auto& t = with->GetTriangles(0);
    for (size_t i = 6; i < 12; ++i) EXPECT_EQ(t[i], 0);
    // 'b' stands where the measurer put it: after a's advance and the missing glyph's box.
    Engine::TextStyle style;
    style.font = font;
    style.fontSize = 20;
    Engine::TextContent content("a\xe6\x98\x9f"
                                "b");
    float width = style.CalcSize(content).x;
    Engine::CharacterInfo b;
    ASSERT_TRUE(font->GetCharacterInfo(U'b', b, 20));
    float cursor = style.GetCursorPixelPosition(Engine::Rect(0, 0, width, 30), content, 2).x;
    EXPECT_FLOAT_EQ(v[8].x, cursor - width / 2 + static_cast<float>(b.minX));
}

TEST_F(POIMeshBuilderTest, TheCylinderPutsTheTextCentreAtTheAngle) {
    const float R = 100;
    const struct {
        float angle;
        Engine::Vector3 centre;
    } cases[] = {{0, {0, 0, -R}}, {90, {0, R, 0}}, {180, {0, 0, R}}};
    for (auto& c : cases) {
        auto mesh = POIMeshBuilder::Instance().BuildPlainTextMesh("I", font, 20);
        const float x = mesh->vertices()[0].x;
        POIMeshBuilder::MakeCylindricalMesh(c.angle, R, *mesh);
        const auto& v = mesh->vertices();
        // Vertices 0 and 1 are the top and bottom of the left edge: their middle is the
        // text's vertical centre, bent (a chord: within half a pixel of the arc).
        Engine::Vector3 mid = (v[0] + v[1]) * 0.5f;
        EXPECT_FLOAT_EQ(v[0].x, x);
        EXPECT_NEAR(mid.y, c.centre.y, 0.5f) << c.angle;
        EXPECT_NEAR(mid.z, c.centre.z, 0.5f) << c.angle;
        for (auto& p : v) EXPECT_NEAR(std::sqrt(p.y * p.y + p.z * p.z), R, 1e-3f);
    }
}

TEST_F(POIMeshBuilderTest, UpdatingTheUVsKeepsTheGeometry) {
    auto mesh = POIMeshBuilder::Instance().BuildPlainTextMesh("Io", font, 20);
    auto before = mesh->vertices();
    // Many new glyphs make the atlas grow and every UV move.
    font->RequestCharactersInTexture(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), 90);
    POIMeshBuilder::Instance().UpdateTextMeshUV(*mesh, "Io", font, 20);
    Engine::CharacterInfo i;
    ASSERT_TRUE(font->GetCharacterInfo(U'I', i, 20));
    EXPECT_EQ(mesh->uv()[0], i.uvTopLeft);
    EXPECT_EQ(mesh->vertices(), before);
}

} // namespace
