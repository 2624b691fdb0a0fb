/*
 * Places four arrow parts round the selected object and drives their spin, pulse and fade. Each
 * frame Update picks the object to mark, projects it through the selection, gets a radius from
 * Radius and moves the current alpha toward its target. While the mark is still visible it stays
 * with the last object, even if the selection has changed; only when alpha reaches zero does Hide
 * forget that object, and the next frame can take the new one.
 */
#include "app/Objects/Selection/SelectionMarkScript.h"

#include "app/Objects/Selection/OverlayQuad.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/Utils.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Santa/ISantaObjects.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

namespace {

using Sky::SkyObjectType;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The mark's radius hangs on the zoom and the date for bodies that move or grow with them.
bool Changing(SkyObjectType t) {
    // These types skip the cached radius in Radius and are measured again each frame.
    return t == SkyObjectType::Asteroid || t == SkyObjectType::Comet || t == SkyObjectType::Dwarf ||
           t == SkyObjectType::Planet || t == SkyObjectType::Mission || t == SkyObjectType::MeteorShower;
}

} // namespace

void SelectionMarkScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SelectionMarkScript>("Morvane.Noctilo.SelectionMarkScript")
        .Field("selectionScript", &SelectionMarkScript::selectionScript)
        .Field("skyViewer", &SelectionMarkScript::skyViewer)
        .Field("colorTag", &SelectionMarkScript::colorTag)
        .Field("alphaIncreaseLerpCoef", &SelectionMarkScript::alphaIncreaseLerpCoef)
        .Field("alphaDecreaseLerpCoef", &SelectionMarkScript::alphaDecreaseLerpCoef);
}

// h is half the object's size in pixels. A planet with h 50 at ps 2 gets 52.5 + 40 = 92.5. A
// meteor shower's 2 * ps always falls under the floor in Update, so its mark has the smallest
// size. No value means no mark: constellations, and missions that are not visible.
std::optional<float> SelectionMarkScript::MarkRadius(const Sky::SkyObject& object, float h, bool missionVisible,
                                                     bool isSeasonal, float ps) {
    switch (object.type()) {
    case SkyObjectType::Star:
    case SkyObjectType::DeepSpace: return 1.05f * h + 8 * ps;
    case SkyObjectType::Planet:
    case SkyObjectType::Satellite:
    case SkyObjectType::Asteroid:
    case SkyObjectType::Dwarf:
    case SkyObjectType::Comet: return 1.05f * h + 20 * ps;
    case SkyObjectType::MeteorShower: return 2 * ps;
    case SkyObjectType::Mission: return missionVisible ? std::optional<float>(1.05f * h + 20 * ps) : std::nullopt;
    case SkyObjectType::UFO: return isSeasonal ? 3.2f * h + 20 * ps : h;
    case SkyObjectType::Constellation: return std::nullopt;
    default: return h;
    }
}

// Runs once, from Start or from the first Update, whichever comes first. A child named "Mark" is
// reused with its depth, otherwise one is made. The four parts share one material, so a single
// colour change tints them all.
void SelectionMarkScript::SetUp() {
    setUp_ = true;
    markSceneObject_ = sceneObject()->Find("Mark");
    if (!markSceneObject_) {
        markSceneObject_ = Engine::SceneObject::Create("Mark", sceneObject());
        markSceneObject_->SetLayer(sceneObject()->layer());
    }
    markZ_ = markSceneObject_->transform()->localPosition().z;
    const float ps = Utils::PixelScale(1);
    material_ = OverlayQuad::TintedMaterial();
    auto texture = OverlayQuad::LoadArrows(ps);
    const float w = texture ? static_cast<float>(texture->width()) : 128 * ps;
    const float h = texture ? static_cast<float>(texture->height()) : 128 * ps;
    if (material_ && texture) material_->SetTexture("_MainTex", texture);
    const auto uv = OverlayQuad::TexelRect(33, 97, 63, 127, ps, w, h);
    for (int i = 0; i < 4; ++i) {
        markPartRenderers_[i] = OverlayQuad::Create(*markSceneObject_, "Part" + std::to_string(i), material_, uv);
        markPartTransforms_[i] = markPartRenderers_[i]->sceneObject();
        auto* t = markPartTransforms_[i]->transform();
        t->SetLocalScale(Engine::Vector3(30 * ps, 30 * ps, 1));
        t->SetLocalRotation(Engine::Quaternion::AngleAxis(90.0f * i, Engine::Vector3(0, 0, 1)));
    }
    externSettedAlpha = 1;
    markSceneObject_->SetActive(false);
}

void SelectionMarkScript::Start() {
    if (!selectionScript) selectionScript = ServiceInitializer::Instance<SelectionScript>();
    if (selectionScript && !skyViewer) skyViewer = selectionScript->skyViewer;
    if (!setUp_) SetUp();
}

// Reuses the last radius while object, zoom and date are the same. It also records the object in
// lastSelectedObject_, which Update reads to know what the mark sits on, so it has to be called
// before a mark is shown.
std::optional<float> SelectionMarkScript::Radius(const std::shared_ptr<Sky::SkyObject>& o) {
    const double jd = skyViewer->Jd();
    const float scale = skyViewer->Scale();
    if (o == lastSelectedObject_ && scale == lastSelectedObjectScale_ && jd == lastJD_ && !Changing(o->type()))
        return lastMarkRadius_;
    const float h = o->type() == SkyObjectType::Constellation ? 0.0f : skyViewer->PixelSize(o, jd) / 2;
    bool seasonal = false;
    if (auto* set = dynamic_cast<Sky::ISantaObjects*>(ServiceInitializer::Instance<Sky::IObjects>()))
        seasonal = set->Santa() && set->Santa().get() == o.get();
    const bool missionVisible = o->type() == SkyObjectType::Mission && skyViewer->IsVisible(o, jd);
    auto r = MarkRadius(*o, h, missionVisible, seasonal, Utils::PixelScale(1));
    lastSelectedObject_ = o;
    lastSelectedObjectScale_ = scale;
    lastJD_ = jd;
    lastMarkRadius_ = r;
    return r;
}

void SelectionMarkScript::Update() {
    if (!setUp_) SetUp();
    if (!selectionScript || !skyViewer || !markSceneObject_) return;
    const float ps = Utils::PixelScale(1);
    const auto selected = selectionScript->SelectedObject();
    // A changed selection first fades out where the mark is.
    auto o = currentAlpha > 0 && lastSelectedObject_ ? lastSelectedObject_ : selected;
    bool show = false;
    if (o) {
        MathLib::Vector3D screen;
        float depth = 0;
        selectionScript->CalcObjectScreenPositionAndDepth(o, screen, depth);
        std::optional<float> r;
        // Behind the camera there is no radius: the mark is not moved and fades out where it was
        // last placed.
        if (depth > 0) r = Radius(o);
        if (r) {
            float radius = std::max(*r, 20 * ps);
            const float t = Engine::Time::time();
            // The pulse is added after the floor, so at ps 1 the smallest mark swings between 16
            // and 24 pixels, about once every 3.14 seconds.
            radius += std::sin(std::fmod(2 * t, kTwoPi)) * 4 * ps;
            placedRadius_ = radius;
            markSceneObject_->SetActive(true);
            auto* mark = markSceneObject_->transform();
            // The angle grows by an eighth of a radian per second, a full turn in about 50
            // seconds; the factor turns radians into degrees.
            mark->SetLocalRotation(
                Engine::Quaternion::AngleAxis(std::fmod(t / 8, kTwoPi) * 57.29578f, Engine::Vector3(0, 0, 1)));
            // Already mirrored by the selection's own projection in telescope mode.
            mark->SetLocalPosition(Engine::Vector3(static_cast<float>(screen.x), static_cast<float>(screen.y), markZ_));
            for (int i = 0; i < 4; ++i) {
                // Uses the same angle SetUp turned the part by, so each arrow keeps its heading
                // relative to the centre. Part 0 sits above, part 1 to the left.
                const Engine::Vector3 up =
                    Engine::Quaternion::AngleAxis(90.0f * i, Engine::Vector3(0, 0, 1)) * Engine::Vector3(0, 1, 0);
                markPartTransforms_[i]->transform()->SetLocalPosition(up * radius);
            }
            // False while the mark is still on the previous object, which sends the target alpha
            // to zero.
            show = o == selected;
        }
    }
    // Nothing to fade: the style table is not asked (it may not be loaded yet).
    if (!show && currentAlpha <= 0) {
        Hide();
        return;
    }
    Engine::Color color(1, 1, 1, 1);
    if (ColorSource) ColorSource(colorTag, color);
    else Interface::Styles::Instance().ColorByKey(colorTag, color);
    const float target = show ? color.a * externSettedAlpha : 0.0f;
    // The step is a share of the remaining distance per frame, not per second. With the default
    // coefficients a fade-in to 1 goes 0.1, 0.19, 0.271 and a fade-out from 1 goes 0.6, 0.36,
    // 0.216. The clamp prevents overshoot.
    const float k = std::clamp(target > currentAlpha ? alphaIncreaseLerpCoef : alphaDecreaseLerpCoef, 0.0f, 1.0f);
    currentAlpha += (target - currentAlpha) * k;
    // Shrinking by a share would approach zero without reaching it soon, and the mark moves to a
    // new selection only at exactly zero. From 1 at the default rate this cut comes on the tenth
    // frame.
    if (currentAlpha < ALPHA_EPS) currentAlpha = 0;
    const Engine::Color drawn(color.r, color.g, color.b, currentAlpha);
    const float dr = drawn.r - lastColor_.r, dg = drawn.g - lastColor_.g, db = drawn.b - lastColor_.b,
                da = drawn.a - lastColor_.a;
    // The material is touched only when the colour really differs, by a distance of about 0.00001
    // or more.
    if (material_ && dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
        material_->SetColor("_Color", drawn);
        lastColor_ = drawn;
    }
    if (currentAlpha <= 0) Hide();
}

// Clearing the object frees Update to follow the current selection and releases this class's share
// in it. The date may stay, since a null object can't match the cache test in Radius. The mark
// node must exist, which Update checks first.
void SelectionMarkScript::Hide() {
    markSceneObject_->SetActive(false);
    lastSelectedObject_ = nullptr;
    lastSelectedObjectScale_ = 0;
    lastMarkRadius_.reset();
}

} // namespace Morvane::Noctilo
