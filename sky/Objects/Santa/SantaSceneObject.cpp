/*
 * Ties a sleigh object to its loaded model. Awake finds what the component needs and starts the
 * load, OnModelLoaded caches the model's nodes and renderers, and from then on Update runs Draw
 * once a frame. Draw places the node first, then refreshes the trails' frame and the node
 * matrices, then colours, music and emission. Colour writes and the tap reaction depend on values
 * kept from the previous draw, so Draw compares with them before it overwrites them.
 */
#include "sky/Objects/Santa/SantaSceneObject.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils/IAudio.h"
#include "platform/Audio/AudioSource.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/ParticleSystem.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Santa/ISantaObjects.h"
#include "sky/Objects/Santa/ISantaViewer.h"
#include "sky/Objects/Santa/Santa.h"

namespace Morvane::Sky {

namespace {

// Compares squared distance, so 1e-10 means a distance of 1e-5 over the four channels. A red step
// of 0.001 gives 1e-6 and counts as a change; rounding noise does not, which spares material and
// particle writes on steady frames.
bool Differs(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

// Returns null for a missing model, child or component, so a model without trails passes through
// and callers test the result.
Engine::ParticleSystem* ParticlesOf(Engine::SceneObject* model, const char* child) {
    Engine::SceneObject* node = model ? model->Find(child) : nullptr;
    return node ? node->GetComponent<Engine::ParticleSystem>() : nullptr;
}

} // namespace

SantaSceneObject::SantaSceneObject() = default;
SantaSceneObject::~SantaSceneObject() = default;

void SantaSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SantaSceneObject>("Morvane.Sky.SantaSceneObject");
}

void SantaSceneObject::Awake() {
    sceneObject()->SetName("Santa");
    // A sleigh or audio service set before Awake wins; the registry only fills what is still null.
    if (!santa_)
        if (auto* set = ServiceInitializer::Instance<ISantaObjects>()) santa_ = set->Santa();
    if (!audio_) audio_ = ServiceInitializer::Instance<IAudio>();
    audioSource_ = GetComponent<Engine::AudioSource>();
    templateLoader_ = GetComponent<TemplateResourceLoaderObject>();
    if (templateLoader_) {
        // The handler is set before LoadResources, so it is in place even if loading completes
        // within that call. It captures this and reads the loaded object when it fires.
        templateLoader_->LoadingComplete = [this](std::int32_t) {
            OnModelLoaded(templateLoader_->lodSceneObject.get());
        };
        templateLoader_->LoadResources();
    }
}

void SantaSceneObject::OnModelLoaded(Engine::SceneObject* model) {
    if (!model) return;
    model->SetLayerRecursively(sceneObject()->layer());
    // The named node may be the root of what was loaded or lie somewhere below it. If neither
    // holds, the pointer stays null, ModelLoaded stays false and Update draws nothing.
    santaModelSceneObject_ = model->name() == kModelName ? model : model->FindInDescendantsBreadthFirst(kModelName);
    if (!santaModelSceneObject_) return;
    left_ = ParticlesOf(santaModelSceneObject_, "Particle System Left");
    right_ = ParticlesOf(santaModelSceneObject_, "Particle System Right");
    santaModelRenderer_ = santaModelSceneObject_->GetComponent<Engine::Renderer>();
    leftRenderer_ = left_ ? left_->GetComponent<Engine::Renderer>() : nullptr;
    rightRenderer_ = right_ ? right_->GetComponent<Engine::Renderer>() : nullptr;
    if (santaModelRenderer_)
        if (auto material = santaModelRenderer_->sharedMaterial())
            material->SetVector("_LightDir", Engine::Vector4(0, 0, 1, 0));
    // Read before the first Draw, which may already raise the rate for a boosted sleigh; read
    // later, the boosted rate would become the base. The left trail's rate serves both trails.
    if (left_) baseEmissionRate_ = left_->rateOverTimeMultiplier;
    // A step of zero places and tints the model without advancing the music fade. With a sleigh
    // set it also creates worldSpace_, which the loop below hands to the trails.
    Draw(0.0f);
    for (Engine::ParticleSystem* p : {left_, right_}) {
        if (!p) continue;
        p->simulationSpace = Engine::ParticleSystemSimulationSpace::Custom;
        p->customSimulationSpace = worldSpace_;
    }
}

void SantaSceneObject::Update() {
    if (santa_ && santaModelSceneObject_) Draw(Engine::Time::deltaTime());
}

void SantaSceneObject::KeepWorldSpace() {
    Engine::SceneObject* parent = sceneObject()->parent();
    // Looks for a node of that name under the parent before creating one, so an existing node is
    // shared, and does so only while none is held.
    if (!worldSpace_) {
        Engine::SceneObject* found = parent ? parent->Find(kWorldSpaceName) : nullptr;
        worldSpace_ = found ? found : Engine::SceneObject::Create(kWorldSpaceName, parent);
    }
    Engine::Transform* t = worldSpace_->transform();
    t->SetLocalPosition(Engine::Vector3::zero());
    // The identity converted to scene terms is the sky frame's own rotation. Particles simulated
    // in this node therefore turn with the sky and stay behind when the sleigh moves on.
    t->SetLocalRotation(Viewer ? Viewer->AstroToScene(MathLib::QuaternionD::identity(), true)
                               : Engine::Quaternion::identity());
}

void SantaSceneObject::ApplyNodeMatrices() {
    if (!NodeMatrix) return;
    // The model's material is its own asset's; each trail gets a copy, as each has its own matrix.
    const std::pair<Engine::Renderer*, bool> renderers[] = {
        {santaModelRenderer_, false}, {leftRenderer_, true}, {rightRenderer_, true}};
    for (auto [renderer, own] : renderers) {
        if (!renderer) continue;
        Engine::Matrix4x4 mvp1;
        const bool drawn = NodeMatrix(*renderer->sceneObject()->transform(), mvp1);
        auto material = own ? renderer->material() : renderer->sharedMaterial();
        if (!material) continue;
        // The matrix is written only when the callback filled it, while the flag is written both
        // ways, so a node that no longer needs the special matrix drops back in the same frame.
        if (drawn) material->SetMatrix("mvp1", mvp1);
        material->SetFloat("_ProjectionQuality", drawn ? 1.0f : 0.0f);
    }
}

// Does nothing without a sleigh. The node's transform has to be final before ApplyNodeMatrices,
// because NodeMatrix computes from the transforms of the model and its trails.
void SantaSceneObject::Draw(float dt) {
    if (!santa_) return;
    Engine::Transform* t = transform();
    if (Viewer) {
        t->SetLocalPosition(Viewer->AstroToScene(santa_->GetPosition(0.0, SkyObject::Vector3D()), true, false));
        t->SetLocalRotation(Viewer->AstroToScene(MathLib::QuaternionD(santa_->rotation()), true));
    }
    t->SetLocalScale(santa_->scale());
    KeepWorldSpace();
    ApplyNodeMatrices();

    // Unset callbacks fall back to full opacity, no selection and a white tint.
    const float f = InfoFade ? InfoFade() : 1.0f;
    const std::shared_ptr<SkyObject> selected = SelectedObject ? SelectedObject() : nullptr;
    const bool isSelected = selected && selected.get() == santa_.get();
    const Engine::Color tint = SantaColor ? SantaColor() : Engine::Color::white();
    // Selection keeps the model opaque while the info fade runs to 0; otherwise the sleigh would
    // vanish in its own close view.
    const float m = isSelected ? 1.0f : f;
    const Engine::Color color(tint.r, tint.g, tint.b, m);
    if (Differs(color, lastColor_)) {
        lastColor_ = color;
        if (santaModelRenderer_)
            if (auto material = santaModelRenderer_->sharedMaterial()) material->SetColor("_Color", color);
    }
    // The trails fade even when the sleigh is selected, as f scales all four channels. At f = 0.5
    // the colour is halved and alpha is 0.25 unselected (0.5 * 0.5) or 0.5 selected (1 * 0.5).
    const Engine::Color particle(tint.r * f, tint.g * f, tint.b * f, m * f);
    if (Differs(particle, lastParticleColor_)) {
        lastParticleColor_ = particle;
        for (Engine::ParticleSystem* p : {left_, right_})
            if (p) p->startColor = particle;
    }
    if (fade_.Processing() && audio_) audio_->Volume(fade_.Update(dt));

    const bool wasSelected = lastSelectedObject_ && lastSelectedObject_.get() == santa_.get();
    // Acts only on the frame the selection arrives, so holding it neither boosts again nor
    // restarts the jingle. The boost happens with sounds off too.
    if (isSelected && !wasSelected) {
        santa_->Accelerate();
        if (audio_ && audio_->IsSoundsOn && audio_->IsSoundsOn() && audioSource_) {
            audioSource_->SetVolume(kJingleVolume);
            audioSource_->Play();
            // The volume is remembered before the fade starts changing it, as deselection restores
            // this value.
            lastVolume_ = audio_->Volume();
            fade_.StartAnimation(0.0f, lastVolume_, MathLib::Curve::NonLinear, kMusicFadeSeconds);
        }
    }
    // The jingle is muted rather than stopped. Stopping the fade keeps it from overwriting the
    // restored music volume on the next frame.
    if (!isSelected && audioSource_ && audioSource_->isPlaying()) {
        audioSource_->SetVolume(0.0f);
        fade_.StopAnimation();
        if (audio_) audio_->Volume(lastVolume_);
    }
    lastSelectedObject_ = selected;

    if (santa_->boost() > 0) {
        // A boost of 2 doubles the base rate: 2 * 0.5 + 1 = 2, so 10 becomes 20. Working from the
        // stored base keeps the factor from compounding frame after frame.
        const float rate = (santa_->boost() * 0.5f + 1.0f) * baseEmissionRate_;
        for (Engine::ParticleSystem* p : {left_, right_}) {
            if (!p) continue;
            p->maxParticles = static_cast<int>(rate);
            p->rateOverTimeMultiplier = rate;
        }
    }
}

} // namespace Morvane::Sky
