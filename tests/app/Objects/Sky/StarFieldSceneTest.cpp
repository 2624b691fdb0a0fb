/*
 * Builds scene objects from inline JSON and checks that their components come out with the right
 * fields, references and resources. The cases share one path: register the Noctilo types,
 * instantiate a template, inspect the components, quit the player. Registration comes before
 * Instantiate, which has to find the components by their type names.
 */
#include "app/NoctiloTypes.h"
#include "app/Objects/Lines/EclipticLine.h"
#include "app/Objects/Lines/HorizonLine.h"
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Stars/AdditionalStarMesh.h"
#include "sky/Objects/Stars/StarMesh.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Morvane;

namespace {

// The star field as scene data: buffers by reference, meshes and materials by resource path.
TEST(StarFieldScene, BuildsItselfFromSceneData) {
    if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/StarsIndex.bytes"))
        GTEST_SKIP() << "the prepared star field was not generated (catalogue inputs missing)";
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    Engine::HeadlessPlayer player;
    Noctilo::NoctiloTypes::Register();
    // Stars0 is the one usual buffer and takes its mesh from the resources. Stars1 names no mesh;
    // it is the additional buffer, which receives a star at run time further down. The two refs
    // give the names of child objects.
    const auto tree = nlohmann::json::parse(R"({"name": "Stars",
      "components": [{"type": "Morvane.Noctilo.NoctiloStarsScript",
                      "fields": {"usualBuffers": 1, "stars": [{"ref": "Stars0"}, {"ref": "Stars1"}], "scaleFactor": 32}}],
      "children": [
        {"name": "Stars0", "components": [
          {"type": "Engine.MeshFilter", "fields": {"sharedMesh": "StarMeshes/Stars0"}},
          {"type": "Morvane.Sky.StarMesh", "fields": {"material": "Materials/Sky/Stars", "limit": 5, "alpha": 0.5}}]},
        {"name": "Stars1", "components": [
          {"type": "Morvane.Sky.AdditionalStarMesh", "fields": {"material": "Materials/Sky/SmallStars"}}]}]})");
    Engine::SceneObject* root = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
    ASSERT_NE(root, nullptr);
    auto* field = root->GetComponent<Noctilo::NoctiloStarsScript>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->scaleFactor, 32.0f);
    ASSERT_EQ(field->stars.size(), 2u);
    ASSERT_TRUE(field->stars[0] && field->stars[1]);
    EXPECT_EQ(field->stars[0]->limit, 5.0f);
    EXPECT_EQ(field->stars[0]->Alpha(), 0.5f);
    // The list is typed for the base class, so the cast shows that the derived type named in the
    // JSON was really created.
    EXPECT_NE(dynamic_cast<Sky::AdditionalStarMesh*>(field->stars[1].get()), nullptr);
    // Reaching the shader's name shows that the material path was loaded, not just stored.
    EXPECT_EQ(field->stars[0]->meshRenderer->sharedMaterial()->shader()->name(), "Sky/Stars");
    // The index came from the package and matches the buffer's mesh.
    ASSERT_GT(field->starCounts[0], 1000);
    // Four vertices to a star, so 1000 stars would need 4000. The JSON gives no count, which makes
    // this a check that index and mesh belong together.
    EXPECT_EQ(field->starCounts[0] * 4, field->starMeshes[0]->vertexCount());
    const int first = field->StarIdAt(0, 0);
    EXPECT_EQ(field->bufferMap.at(first), 0);
    // An appended star lands in the additional buffer.
    field->AddStar(Sky::StarEntry{900001, 1.0, 1.0, 2.0f, 0.5f});
    // Buffer 1, position 0: a buffer's slots start at its number times 16384. The map is keyed by
    // id, so the new star is found in the same way as a catalogue one.
    EXPECT_EQ(field->bufferMap.at(900001), 1 * 16384);
    player.Quit();
    // Resources are shared by the process, so the root added above is dropped for the tests that
    // follow.
    Engine::Resources::Reset();
}

TEST(SkyViewerScene, CamerasComeByReference) {
    Engine::HeadlessPlayer player;
    Noctilo::NoctiloTypes::Register();
    const auto tree = nlohmann::json::parse(R"({"name": "Sky",
      "components": [{"type": "Morvane.Noctilo.SkyViewerScript",
                      "fields": {"StarCamera": {"ref": "StarCamera"}, "ObserverCamera": {"ref": "ObserverCamera"}}}],
      "children": [{"name": "StarCamera", "components": [{"type": "Engine.Camera"}]},
                   {"name": "ObserverCamera", "components": [{"type": "Engine.Camera"}]}]})");
    Engine::SceneObject* root = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
    auto* viewer = root->GetComponent<Noctilo::SkyViewerScript>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->StarCamera && viewer->ObserverCamera);
    // The JSON has no ref for this camera, so it stays empty, and SetFieldOfView below has to work
    // without it.
    EXPECT_FALSE(viewer->GalaCamera);
    viewer->SetFieldOfView(30.0);
    EXPECT_FLOAT_EQ(viewer->ObserverCamera->fieldOfView(), 30.0f);
    // ObserverCamera takes the angle itself, while StarCamera is given a finished projection
    // matrix and is therefore compared with the viewer's own.
    EXPECT_EQ(viewer->StarCamera->projectionMatrix(), viewer->StarProjection());
    player.Quit();
}

TEST(SkyLinesScene, TheRingsTakeTheirFieldsFromSceneData) {
    Engine::HeadlessPlayer player;
    Noctilo::NoctiloTypes::Register();
    const auto tree = nlohmann::json::parse(R"({"name": "Lines", "children": [
      {"name": "Ecliptic", "components": [{"type": "Morvane.Noctilo.EclipticLine",
        "fields": {"eclipticPoints": 90, "lineWidth": 3, "lineColors": [[1, 1, 0, 1]], "cyclic": true}}]},
      {"name": "Horizon", "components": [{"type": "Morvane.Noctilo.HorizonLine", "fields": {"alpha": 0.25}}]}]})");
    Engine::SceneObject* root = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
    auto* ecliptic = root->transform()->Find("Ecliptic")->sceneObject()->GetComponent<Noctilo::EclipticLine>();
    auto* horizon = root->transform()->Find("Horizon")->sceneObject()->GetComponent<Noctilo::HorizonLine>();
    ASSERT_TRUE(ecliptic && horizon);
    EXPECT_EQ(ecliptic->eclipticPoints, 90);
    EXPECT_EQ(ecliptic->lineWidth, 3.0f);
    // The inner array is read as red, green, blue and alpha; the outer one makes a list of one
    // colour.
    EXPECT_EQ(ecliptic->lineColors, (std::vector<Engine::Color>{Engine::Color(1, 1, 0, 1)}));
    EXPECT_EQ(horizon->alpha, 0.25f);
    // The JSON sets alpha alone for the horizon, so 10 is the component's own default width.
    EXPECT_EQ(horizon->lineWidth, 10.0f);
    player.Quit();
}

} // namespace
