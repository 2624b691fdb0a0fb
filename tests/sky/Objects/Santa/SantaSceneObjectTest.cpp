/*
 * Tests how the scene object that shows Santa reacts to its model arriving, to being selected and
 * to the fade, without drawing anything. The fixture wires it to callbacks that read plain fields,
 * so a test changes a field, runs a frame and looks at the material, the trails, the jingle's
 * source and the music volume. Each frame updates Santa first and then steps the player. The model
 * is built beforehand but handed over by each test itself, which lets the first one look at the
 * state before it.
 */
#include "sky/Objects/Santa/SantaSceneObject.h"

#include "common/Utils/IAudio.h"
#include "platform/Audio/AudioClip.h"
#include "platform/Audio/AudioSource.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/ParticleSystem.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Santa/ISantaViewer.h"
#include "sky/Objects/Santa/Santa.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Morvane;

namespace {

// Keeps the music volume in a field, so tests can see the scene object fade and restore it. The
// remaining playback calls do nothing.
class Audio : public IAudio {
public:
    float music = 0.8f;
    bool sounds = true;
    Audio() {
        // The callback captures this object, so it must stay where it was built; a copy would
        // still read the original's switch.
        IsSoundsOn = [this] { return sounds; };
    }
    float Volume() const override { return music; }
    void Volume(float v) override { music = v; }
    float InterfaceVolume() const override { return 1; }
    void InterfaceVolume(float) override {}
    void SetExternalAudio() override {}
    void PlayOneOfCategory(const std::string&) override {}
    void PlayOneMusicOfCategory(const std::string&) override {}
    void PlayClick() override {}
    void StopMusic() override {}
    void StopSound() override {}
};

// Scene units are astro units over 40, unturned.
class Viewer : public Sky::ISantaViewer {
public:
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& p, bool, bool) const override {
        return static_cast<Engine::Vector3>(p * (1.0 / 40.0));
    }
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& q, bool) const override {
        return static_cast<Engine::Quaternion>(q);
    }
};

class SantaScene : public ::testing::Test {
protected:
    SantaScene() {
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        santa = std::make_shared<Sky::Santa>(0.0f);
        Engine::SceneObject* sky = Engine::SceneObject::Create("Sky");
        Engine::SceneObject* node = Engine::SceneObject::Create("Prefabs/Santa(Clone)", sky);
        // Inactive until everything below is set, so the component does not start without its
        // audio, viewer and callbacks.
        node->SetActive(false);
        auto* source = node->AddComponent<Engine::AudioSource>();
        // Twenty seconds of silence outlast the few frames of 0.02 s run here, so the jingle
        // cannot end by itself during a test.
        source->clip = Engine::AudioClip::Silence("Jingle", 20.0f);
        drawing = node->AddComponent<Sky::SantaSceneObject>();
        drawing->SetSanta(santa);
        drawing->SetAudio(&audio);
        drawing->Viewer = &viewer;
        // The callbacks read the fixture's fields at each call, so a test can change the fade or
        // the selection between frames.
        drawing->InfoFade = [this] { return fade; };
        drawing->SelectedObject = [this] { return selected; };
        drawing->SantaColor = [] { return Engine::Color(1.0f, 0.5f, 0.25f, 1.0f); };
        node->SetActive(true);
        model = MakeModel(node);
    }
    // Quit runs in the destructor's body, while the audio, the viewer and the fields behind the
    // callbacks are still alive.
    ~SantaScene() override { player.Quit(); }

    Engine::SceneObject* MakeModel(Engine::SceneObject* parent) {
        Engine::SceneObject* root = Engine::SceneObject::Create("Model", parent);
        Engine::SceneObject* body = Engine::SceneObject::Create("tw_santa_mid", root);
        body->AddComponent<Engine::MeshFilter>();
        // The fixture keeps the shared material, so tests can read the tint the scene object
        // writes into it.
        material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
        body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        for (const char* side : {"Particle System Left", "Particle System Right"}) {
            Engine::SceneObject* trail = Engine::SceneObject::Create(side, body);
            trail->AddComponent<Engine::MeshFilter>();
            // This is the base rate; the boost test expects it to be exceeded.
            trail->AddComponent<Engine::ParticleSystem>()->rateOverTimeMultiplier = 20.0f;
        }
        return root;
    }
    Engine::AudioSource* Source() { return drawing->GetComponent<Engine::AudioSource>(); }
    void Frame() {
        // Santa moves before the player steps, so the scene object shows this frame's place, and a
        // boost begun in the step is not shortened until the next frame.
        santa->Update({}, MathLib::QuaternionD::identity(), MathLib::QuaternionD::identity(), fade, 0.02f);
        player.Step(0.02f);
    }

    Engine::HeadlessPlayer player;
    Audio audio;
    Viewer viewer;
    std::shared_ptr<Sky::Santa> santa;
    Sky::SantaSceneObject* drawing = nullptr;
    Engine::SceneObject* model = nullptr;
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Sky::SkyObject> selected;
    float fade = 1.0f;
};

TEST_F(SantaScene, NothingIsDrawnBeforeTheModelArrivesThenItFliesWithTrailsInTheSkysFrame) {
    // The node was created as "Prefabs/Santa(Clone)"; the scene object gives it the plain name.
    EXPECT_EQ(drawing->sceneObject()->name(), "Santa");
    Frame();
    EXPECT_FALSE(drawing->ModelLoaded());
    // Santa has already moved in the frame above, but the node stays at its origin until there is
    // a model.
    EXPECT_EQ(drawing->transform()->localPosition(), Engine::Vector3::zero());
    drawing->OnModelLoaded(model);
    ASSERT_TRUE(drawing->ModelLoaded());
    ASSERT_TRUE(drawing->leftParticleSystem() && drawing->rightParticleSystem());
    EXPECT_EQ(material->GetVector("_LightDir"), Engine::Vector4(0, 0, 1, 0));
    EXPECT_EQ(material->GetColor("_Color"), Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    ASSERT_TRUE(drawing->worldSpace());
    EXPECT_EQ(drawing->worldSpace()->name(), "SantaWorldSpace");
    // The trails' space is a sibling of the sleigh, not its child. Particles simulated in it
    // therefore stay where they were emitted while the sleigh flies on; under the node they would
    // be carried along.
    EXPECT_EQ(drawing->worldSpace()->parent(), drawing->sceneObject()->parent());
    EXPECT_EQ(drawing->leftParticleSystem()->simulationSpace, Engine::ParticleSystemSimulationSpace::Custom);
    EXPECT_EQ(drawing->leftParticleSystem()->customSimulationSpace.get(), drawing->worldSpace());
    Frame();
    const Engine::Vector3 expected =
        static_cast<Engine::Vector3>(santa->GetPosition(0.0, MathLib::Vector3D()) * (1.0 / 40.0));
    EXPECT_LT((drawing->transform()->localPosition() - expected).magnitude(), 1e-4f);
}

TEST_F(SantaScene, ATapBoostsPlaysTheJingleOverFadingMusicAndDeselectingRestoresItAtOnce) {
    drawing->OnModelLoaded(model);
    Frame();
    // The tap is only a change in what SelectedObject answers. The frame before ran with nothing
    // selected, so this one sees the selection begin.
    selected = santa;
    Frame();
    // The full 5.5 s are still there because the boost began in the step, after Santa's update of
    // the same frame.
    EXPECT_FLOAT_EQ(santa->boostTime(), 5.5f);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_FLOAT_EQ(Source()->volume(), 0.3f);
    // The music's volume from before the fade is remembered, since it is the value to return to on
    // deselection.
    EXPECT_FLOAT_EQ(drawing->lastVolume(), 0.8f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LT(audio.music, 0.8f);
    // Selected, the sleigh shows whole whatever the fade, and its trails grow with the boost.
    EXPECT_GT(drawing->leftParticleSystem()->rateOverTimeMultiplier, 20.0f);
    // The particle limit follows the rate with its fraction cut off: a rate of 47.5 would allow
    // 47.
    EXPECT_EQ(drawing->leftParticleSystem()->maxParticles,
              static_cast<int>(drawing->leftParticleSystem()->rateOverTimeMultiplier));
    selected = nullptr;
    // A single frame must bring back the full volume, although the fade down ran over several.
    Frame();
    EXPECT_FLOAT_EQ(audio.music, 0.8f);
    EXPECT_FLOAT_EQ(Source()->volume(), 0.0f);
}

TEST_F(SantaScene, WithSoundsOffATapStillBoostsButPlaysNoJingleAndLeavesTheMusic) {
    audio.sounds = false;
    drawing->OnModelLoaded(model);
    selected = santa;
    Frame();
    EXPECT_GT(santa->boostTime(), 5.0f);
    EXPECT_FALSE(Source()->isPlaying());
    // Ten frames give a wrongly started fade time to show in the volume.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(audio.music, 0.8f);
}

TEST_F(SantaScene, TheFadeDimsTheModelUnlessSelectedAndTheTrailsAlways) {
    drawing->OnModelLoaded(model);
    fade = 0.5f;
    Frame();
    // The model's colour keeps its strength and only its alpha takes the fade: 1 * 0.5 = 0.5.
    EXPECT_EQ(material->GetColor("_Color"), Engine::Color(1.0f, 0.5f, 0.25f, 0.5f));
    // The trail's values equal the model's tint times the fade in all four channels: red 1 * 0.5 =
    // 0.5, alpha 0.5 * 0.5 = 0.25.
    EXPECT_EQ(drawing->leftParticleSystem()->startColor, Engine::Color(0.5f, 0.25f, 0.125f, 0.25f));
    selected = santa;
    Frame();
    EXPECT_EQ(material->GetColor("_Color"), Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    // Selection lifts the model's alpha to 1 but the fade is still 0.5, so the trail's alpha
    // becomes 1 * 0.5 = 0.5 and its other channels stay as they were.
    EXPECT_EQ(drawing->rightParticleSystem()->startColor, Engine::Color(0.5f, 0.25f, 0.125f, 0.5f));
}

} // namespace
