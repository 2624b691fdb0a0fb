/*
 * Draws two quads side by side, normally and through replacement shaders, and reads one pixel from
 * each quad after every draw. A table pairs a shader list and a tag with the two colours expected.
 * The plain draw stands first and last in it, so the table also shows that a replacement draw
 * leaves nothing behind on the camera or the materials.
 */
#include "platform/Rendering/ReplacementRender.h"

#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

using namespace Engine;

namespace {

// Left: an opaque-tagged object; right: one whose shader has no "RenderType".
TEST_F(GLScene, AReplacementDrawingSwapsTheShaderWhereTheTagAgreesAndLeavesTheRestOut) {
    Camera* camera = MakeCamera();
    camera->SetEnabled(false);
    AddObject(Quad(4, 4, 28, 60), MakeMaterial("Unlit/Color", Color(0, 1, 0, 1)), 0, "opaque");
    AddObject(Quad(36, 4, 60, 60), MakeMaterial("Test/Included", Color(0, 0, 1, 1)), 0, "untagged");
    camera->Render();
    const Color32 untagged = Pixel(48, 32);
    // It must differ from black and from the mask's red, or the right-hand checks below could not
    // tell a skipped or replaced object from a normally drawn one.
    ASSERT_TRUE(untagged.r + untagged.g + untagged.b > 0 && !Near(untagged, Color32(255, 0, 0, 255)))
        << "the untagged object draws normally";
    auto mask = Shader::Find("Test/Mask");
    ASSERT_TRUE(mask);
    auto blue = Shader::Find("Test/MaskBlue"); // no "RenderType": the untagged object's match
    ASSERT_TRUE(blue);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Shader>> shaders;
        const char* tag;
        Color32 left, right;
    };
    const Color32 black(0, 0, 0, 255), red(255, 0, 0, 255), green(0, 255, 0, 255), blueish(0, 0, 255, 255);
    const Case cases[] = {
        {"plain", {}, "", green, untagged},
        {"by RenderType", {mask}, "RenderType", red, black},
        {"with no tag", {mask}, "", red, red},
        {"one shader per RenderType", {blue, mask}, "RenderType", red, blueish},
        {"the first that agrees", {mask, blue}, "", red, red},
        {"plain again", {}, "", green, untagged},
    };
    for (const auto& c : cases) {
        // One shader goes through the single-shader call, several through the list call, and none
        // means an ordinary draw.
        if (c.shaders.size() == 1) ReplacementRender::RenderWithShader(*camera, c.shaders[0], c.tag);
        else if (!c.shaders.empty()) ReplacementRender::RenderWithShaders(*camera, c.shaders, c.tag);
        else camera->Render();
        EXPECT_TRUE(Near(Pixel(16, 32), c.left)) << c.what << " " << Pixel(16, 32);
        EXPECT_TRUE(Near(Pixel(48, 32), c.right)) << c.what << " " << Pixel(48, 32);
    }
}

} // namespace
