#pragma once
#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>

namespace Engine {
class AudioSource;
class ParticleSystem;
class Renderer;
class SceneObject;
class Transform;
} // namespace Engine

namespace Morvane {
class IAudio;
class TemplateResourceLoaderObject;
} // namespace Morvane

namespace Morvane::Sky {

class ISantaViewer;
class Santa;
class SkyObject;

// Draws the seasonal sleigh: places the loaded model where the sleigh flies,
// tints it and its two particle trails, which live in the sky's frame (the
// sibling node "SantaWorldSpace"); a tap (the sleigh becoming the selected
// object) boosts it and plays the jingle over dimmed music, and deselecting
// gives the music its volume back at once. Nothing is drawn until the model has
// loaded. Main thread only.
class SantaSceneObject : public Engine::Component {
public:
    static constexpr const char* kModelName = "tw_santa_mid";
    static constexpr const char* kWorldSpaceName = "SantaWorldSpace";
    static constexpr float kJingleVolume = 0.3f, kMusicFadeSeconds = 0.5f;

    // Set by the sky core after instantiation.
    const ISantaViewer* Viewer = nullptr;
    // The info state's fade: 1 in the sky view, 0 in the close view.
    std::function<float()> InfoFade;
    // The sky object selected now.
    std::function<std::shared_ptr<SkyObject>()> SelectedObject;
    // The visual-state colour "SantaColor".
    std::function<Engine::Color()> SantaColor;
    // The matrix ("mvp1") that draws a node of the sleigh, for a sky camera whose depth range
    // cannot hold it; false or unset: the engine's own matrix draws it.
    std::function<bool(const Engine::Transform& node, Engine::Matrix4x4& mvp1)> NodeMatrix;

    SantaSceneObject();
    ~SantaSceneObject() override;
    static void RegisterComponentType();

    // The sleigh to draw (the object set's, by default from the registry) and the audio service.
    void SetSanta(std::shared_ptr<Santa> santa) { santa_ = std::move(santa); }
    void SetAudio(IAudio* audio) { audio_ = audio; }
    // The model has arrived: a node holding "tw_santa_mid" with its particle systems.
    void OnModelLoaded(Engine::SceneObject* model);
    bool ModelLoaded() const { return santaModelSceneObject_ != nullptr; }
    Engine::ParticleSystem* leftParticleSystem() const { return left_; }
    Engine::ParticleSystem* rightParticleSystem() const { return right_; }
    Engine::SceneObject* worldSpace() const { return worldSpace_.get(); }
    float lastVolume() const { return lastVolume_; }

    void Awake() override;
    void Update() override;

private:
    void Draw(float frameTime);
    void KeepWorldSpace();
    void ApplyNodeMatrices();

    std::shared_ptr<Santa> santa_;
    IAudio* audio_ = nullptr;
    Engine::AudioSource* audioSource_ = nullptr;
    TemplateResourceLoaderObject* templateLoader_ = nullptr;
    Engine::SceneObject* santaModelSceneObject_ = nullptr;
    Engine::Renderer* santaModelRenderer_ = nullptr;
    Engine::ParticleSystem* left_ = nullptr;
    Engine::ParticleSystem* right_ = nullptr;
    Engine::Renderer* leftRenderer_ = nullptr;
    Engine::Renderer* rightRenderer_ = nullptr;
    Engine::Ref<Engine::SceneObject> worldSpace_;
    Engine::Color lastColor_{0, 0, 0, 0}, lastParticleColor_{0, 0, 0, 0};
    MathLib::AnimatedFloat fade_;
    float lastVolume_ = 1.0f;
    std::shared_ptr<SkyObject> lastSelectedObject_;
    float baseEmissionRate_ = 0.0f;
};

} // namespace Morvane::Sky
