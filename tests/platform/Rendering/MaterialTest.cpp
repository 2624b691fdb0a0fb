/*
 * Exercises shader lookup, material values and loading materials from JSON, all without drawing.
 * The fixture gives each test its own temporary folder, names it in an environment variable and
 * resets the shared state of Resources and Shader on both sides of the test. Tests either write
 * files below that folder and load them by path, or register the shader's JSON directly. Since
 * shaders and loaded assets are shared through static functions, a test that skipped the fixture
 * could see another test's leftovers.
 */
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Tests rely on these numbers: "Transparent+1" becomes queue 3001, `_Scale` starts at 2, and there
// are two passes.
const char* kStarShader = R"({
  "tags": {"RenderType": "Transparent", "Queue": "Transparent+1"},
  "properties": {"_Color": {"type": "Color", "default": [1, 0.5, 0.25, 1]},
                 "_Scale": {"type": "Float", "default": 2},
                 "_MainTex": {"type": "Texture", "default": "white"}},
  "keywords": ["TWINKLE_ON", "TWINKLE_OFF"],
  "passes": [{"name": "one"}, {"name": "two"}]
})";

class MaterialTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the resets happen once the variable already
    // names the new folder.
    MaterialTest() : env_("NOCTILO_RESOURCES", dir_.path()) {
        Resources::Reset();
        Shader::ResetForTests();
    }
    // The body runs before the members are destroyed, so the state is dropped while the folder
    // still exists.
    ~MaterialTest() override {
        Resources::Reset();
        Shader::ResetForTests();
    }
    // Takes a path below `Resources/`. Parent folders are made first because a file stream doesn't
    // create them, and the unnamed stream closes at the end of its statement, so the content is on
    // file before a test loads it.
    void Write(const std::string& rel, const std::string& content) {
        std::string path = dir_ / ("Resources/" + rel);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Must stay declared before `env_`: members are built in declaration order, and `env_` is
    // given this folder's path.
    TempFolder dir_;
    ScopedEnv env_;
};

TEST_F(MaterialTest, ShaderFoundByNameFromResources) {
    Write("Shaders/Sky/Stars.shader.json", kStarShader);
    // The name is the path without the `Shaders/` prefix and the `.shader.json` ending.
    auto shader = Shader::Find("Sky/Stars");
    ASSERT_TRUE(shader);
    // A second lookup gives the same object, not another parse of the file.
    EXPECT_EQ(shader, Shader::Find("Sky/Stars"));
    EXPECT_EQ(shader->name(), "Sky/Stars");
    EXPECT_EQ(shader->renderQueue(), 3001);
    EXPECT_EQ(shader->passCount(), 2);
    EXPECT_EQ(shader->GetTag("RenderType"), "Transparent");
    // An absent tag reads as an empty string, and an unknown or empty shader name gives null.
    EXPECT_EQ(shader->GetTag("Missing"), "");
    EXPECT_FALSE(Shader::Find("Sky/Nothing"));
    EXPECT_FALSE(Shader::Find(""));
}

TEST_F(MaterialTest, DefaultsValuesAndQueue) {
    auto shader = Shader::Register("Test/Stars", nlohmann::json::parse(kStarShader));
    Material m(shader);
    EXPECT_TRUE(m.HasProperty("_Scale"));
    EXPECT_FALSE(m.HasProperty("_Undeclared"));
    EXPECT_EQ(m.GetFloat("_Scale"), 2.0f); // declared default
    EXPECT_EQ(m.color(), Color(1, 0.5f, 0.25f, 1));
    // Reading a property that neither the shader nor the material has gives zero.
    EXPECT_EQ(m.GetFloat("_Undeclared"), 0.0f);
    m.SetFloat("_Scale", 5);
    // `_Count` isn't declared by the shader, yet a material keeps values set under any such name.
    m.SetInt("_Count", 7);
    m.SetColor(Color::green());
    m.SetVector(Shader::PropertyToID("_Parameter"), Vector4(1, 2, 3, 4));
    // Set by name and read by ID: both reach the same value.
    EXPECT_EQ(m.GetFloat(Shader::PropertyToID("_Scale")), 5.0f);
    EXPECT_EQ(m.GetInt("_Count"), 7);
    EXPECT_EQ(m.GetColor("_Color"), Color::green());
    EXPECT_EQ(m.GetVector("_Parameter"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetColor("_Parameter"), Color(1, 2, 3, 4)); // colours and vectors share storage
    Matrix4x4 mvp = Matrix4x4::Perspective(60, 1, 0.1f, 10);
    m.SetMatrix("mvp1", mvp);
    EXPECT_EQ(m.GetMatrix("mvp1"), mvp);

    EXPECT_EQ(m.renderQueue(), 3001); // from the shader
    m.SetRenderQueue(2011);
    EXPECT_EQ(m.renderQueue(), 2011);
    // A negative queue removes the material's override, so the shader's 3001 shows again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), 3001);
    EXPECT_EQ(m.passCount(), 2);
}

TEST_F(MaterialTest, TextureScaleOffsetKeywordsAndCopy) {
    auto shader = Shader::Register("Test/Stars", nlohmann::json::parse(kStarShader));
    Material m(shader);
    m.name = "Stars";
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetMainTexture(tex);
    // Assigning a texture leaves its scale at the default of one.
    EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
    m.SetTextureScale("_CloudsTex", {2, 3});
    m.SetTextureOffset("_CloudsTex", {0.5f, 0.25f});
    EXPECT_EQ(m.GetTextureScale("_CloudsTex"), Vector2(2, 3));
    EXPECT_EQ(m.GetTextureOffset("_CloudsTex"), Vector2(0.5f, 0.25f));
    m.EnableKeyword("TWINKLE_ON");
    // Enabling a keyword twice must leave one entry, and the list keeps the order of enabling.
    m.EnableKeyword("TWINKLE_ON");
    m.EnableKeyword("FAKE_DISTANCE");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"TWINKLE_ON", "FAKE_DISTANCE"}));
    m.DisableKeyword("TWINKLE_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("TWINKLE_ON"));

    Material copy(m);
    EXPECT_EQ(copy.name, "Stars");
    // The copy shares the texture object, while its values and keywords are its own.
    EXPECT_EQ(copy.mainTexture(), tex);
    EXPECT_TRUE(copy.IsKeywordEnabled("FAKE_DISTANCE"));
    // A copy is a new object with its own instance ID, although its name is the same.
    EXPECT_NE(copy.GetInstanceID(), m.GetInstanceID());
    copy.SetFloat("_Scale", 9);
    copy.EnableKeyword("SHADOW_1");
    EXPECT_EQ(m.GetFloat("_Scale"), 2.0f); // the copy is independent
    EXPECT_FALSE(m.IsKeywordEnabled("SHADOW_1"));
}

TEST_F(MaterialTest, GlobalValuesAndKeywords) {
    Shader::SetGlobalInt("_ProjectionQuality", 1);
    Shader::SetGlobalVector("_DeviceScreenParams", Vector4(800, 600, 1.333f, 1));
    EXPECT_EQ(Shader::GetGlobalInt("_ProjectionQuality"), 1);
    EXPECT_EQ(Shader::GetGlobalVector("_DeviceScreenParams").x, 800.0f);
    // Unset globals read as zero or a null texture, as unset material values do.
    EXPECT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);
    EXPECT_FALSE(Shader::GetGlobalTexture("_BluredTargetTexture"));
    Shader::EnableKeyword("NIGHTMODE_ON");
    EXPECT_TRUE(Shader::IsKeywordEnabled("NIGHTMODE_ON"));
    Shader::DisableKeyword("NIGHTMODE_ON");
    EXPECT_FALSE(Shader::IsKeywordEnabled("NIGHTMODE_ON"));
    EXPECT_EQ(Shader::PropertyToID("_Color"), Shader::PropertyToID("_Color"));
    // Property names are case-sensitive, so these two get different IDs.
    EXPECT_NE(Shader::PropertyToID("_Color"), Shader::PropertyToID("_color"));
    EXPECT_EQ(Shader::IDToName(Shader::PropertyToID("_Mie")), "_Mie");
}

TEST_F(MaterialTest, MaterialFromResourcesJson) {
    Write("Shaders/Sky/Stars.shader.json", kStarShader);
    // The queue here overrides the shader's 3001, and the texture it names is never written to the
    // folder.
    Write("Materials/Meteor.json", R"({"shader": "Sky/Stars", "renderQueue": 2001, "keywords": ["TWINKLE_OFF"],
        "properties": {"_Scale": 4, "_Color": [0, 1, 0, 0.5],
                       "mvp1": [1,0,0,7, 0,1,0,0, 0,0,1,0, 0,0,0,1],
                       "_MainTex": {"texture": "Textures/None", "scale": [2, 2], "offset": [0.5, 0]}}})");
    Write("Materials/NoShader.json", R"({"shader": "Sky/Unknown"})");
    Write("Materials/NotAMaterial.json", R"({"objects": []})");
    auto m = Resources::Load<Material>("Materials/Meteor");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Meteor");
    EXPECT_EQ(m->renderQueue(), 2001);
    EXPECT_EQ(m->GetFloat("_Scale"), 4.0f);
    EXPECT_EQ(m->color(), Color(0, 1, 0, 0.5f));
    // Element m03 is row 0, column 3, which is the fourth number in the file's list.
    EXPECT_EQ(m->GetMatrix("mvp1").m03, 7.0f); // rows as written
    EXPECT_EQ(m->mainTextureScale(), Vector2(2, 2));
    // A missing texture doesn't fail the load: the material keeps the scale given beside it and
    // has a null texture.
    EXPECT_FALSE(m->mainTexture());
    EXPECT_TRUE(m->IsKeywordEnabled("TWINKLE_OFF"));
    // An unknown shader, JSON that names no shader and a missing file all give null instead of a
    // half-filled material.
    EXPECT_FALSE(Resources::Load<Material>("Materials/NoShader"));
    EXPECT_FALSE(Resources::Load<Material>("Materials/NotAMaterial"));
    EXPECT_FALSE(Resources::Load<Material>("Materials/Missing"));
}

} // namespace
