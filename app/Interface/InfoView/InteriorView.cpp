/*
 * Labels the layers of a cut-open body and keeps their leader lines attached while the view moves.
 * A surface change with the Interior section open stores the surface and builds one label, line
 * and dot per shell; a mode change tears them down. Each frame Refresh lays out the labels from
 * the first downwards, projects the cut outlines to the screen, finds where each leader line meets
 * its outline, and fades the whole set in or out together. Model and camera data come through
 * replaceable hooks, which are filled with defaults before they are used.
 */
#include "app/Interface/InfoView/InteriorView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/InfoCamera/InfoCardEvents.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/InfoStyle.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Objects/Lines/StaticLine.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "math/Mathfx.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/Objects/IInteriorProvider.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/InteriorMeshes.h"
#include "sky/Objects/Solar/Surface/InteriorSurface.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Noctilo::InfoView {

namespace {

// Looks the viewer up afresh on each call, so no pointer to it is kept between frames. Null when
// the node or its script is absent, which the callers test for.
SkyViewerScript* Viewer() {
    auto* node = Engine::SceneObject::FindGlobal("/SkyViewer");
    return node ? node->GetComponent<SkyViewerScript>() : nullptr;
}

// Gives null and logs when the template does not load, the parent is null, or the new node itself
// carries no T. In the last case the node is destroyed again, so a failed call leaves nothing in
// the scene.
template <class T>
T* Make(const char* path, Engine::SceneObject* parent) {
    auto original = Engine::Template::Load(path);
    Engine::SceneObject* node = original && parent ? Engine::Instantiate(original, parent->transform()) : nullptr;
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found) {
        Engine::Debug::LogError(std::string("InteriorView: nothing to use in ") + path);
        if (node) Engine::Object::Destroy(node);
    }
    return found;
}

Interface::Button* FirstButton(Engine::SceneObject* node) {
    for (auto* b : node->GetComponentsInChildren<Interface::Button>(true)) return b;
    return nullptr;
}

// Destroys the whole scene object and not just the component. A null component is accepted, which
// lets MakeLayer clean up a half-made layer without checking its parts.
void DestroyNode(Engine::Component* c) {
    if (c) Engine::Object::Destroy(c->sceneObject());
}

} // namespace

void InteriorView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InteriorView>("Morvane.Noctilo.InfoView.InteriorView")
        .Inherit<Interface::Control>();
}

// Swings the pole point about a horizontal axis to draw one meridian, then comes back along a
// second one. With count 20 the first loop gives 21 points in steps of 9 degrees, the second 20
// more, 41 in all. A count of zero or less gives an empty list, which also keeps the divisions by
// count valid.
std::vector<Engine::Vector3> InteriorView::GeneratePoints(float r, float angle, int count) {
    std::vector<Engine::Vector3> points;
    if (count <= 0) return points;
    const Engine::Vector3 up(0, 1, 0), pole(0, r, 0);
    const Engine::Vector3 a1 = Engine::Quaternion::AngleAxis(angle, up) * Engine::Vector3(-r, 0, 0);
    for (int i = 0; i <= count; ++i)
        points.push_back(Engine::Quaternion::AngleAxis(180.0f * static_cast<float>(i) / count, a1) * pole);
    const Engine::Vector3 a2 = Engine::Quaternion::AngleAxis(-angle, up) * Engine::Vector3(-r, 0, 0);
    // Starts at 1 because the first loop has already added the pole where the two meridians meet.
    // The angle runs backwards, so the outline stays one continuous path that ends at the pole it
    // began from.
    for (int i = 1; i <= count; ++i)
        points.push_back(Engine::Quaternion::AngleAxis(180.0f - 180.0f * static_cast<float>(i) / count, a2) * pole);
    return points;
}

// For a cut starting at 0 and 90 wide, the outline opens 45 degrees each side of -z and is turned
// by 0 + 45 + 90 = 135 degrees. That carries its middle from longitude -90 to 45, halfway through
// the cut.
std::vector<Engine::Vector3> InteriorView::CutOutline(float r, Engine::Vector2 cut, int count) {
    std::vector<Engine::Vector3> points = GeneratePoints(r, cut.y / 2, count);
    // GeneratePoints opens about -z (longitude -90); turn its middle onto the cut's.
    const float turn = (cut.x + cut.y / 2 + 90) * Engine::Mathf::Deg2Rad;
    const float c = std::cos(turn), s = std::sin(turn);
    for (auto& p : points) p = Engine::Vector3(p.x * c - p.z * s, p.y, p.x * s + p.z * c);
    return points;
}

// Lies on the equator, so y is 0. A cut starting at 0 and 90 wide gives longitude 45, about (0.71,
// 0, 0.71) for r = 1.
Engine::Vector3 InteriorView::CutMiddle(float r, Engine::Vector2 cut) {
    const float middle = (cut.x + cut.y / 2) * Engine::Mathf::Deg2Rad;
    return Engine::Vector3(r * std::cos(middle), 0, r * std::sin(middle));
}

// The zero is a fixed prefix and not padding: layer 2 ends in "_02", layer 10 in "_010".
// Localization keys must follow the same form.
std::string InteriorView::LabelKey(const std::string& body, int layer) {
    return "interior_" + body + "_0" + std::to_string(layer);
}

// Fills only the hooks that are still empty, so one set beforehand is kept and repeated calls
// change nothing. The lambdas read interiorSurface when they run and not when they are made, so
// they follow a later change of surface and need no refilling.
void InteriorView::DefaultHooks() {
    Engine::Ref<InteriorView> self(this);
    // The surface projects and unprojects as its body's matrix draws it.
    if (!hooks.project)
        hooks.project = [self](const Engine::Vector3& local) {
            if (!self || !self->interiorSurface) return Engine::Vector2(0, 0);
            return self->interiorSurface->LocalPointToScreenCentered(local);
        };
    if (!hooks.cameraLocal)
        hooks.cameraLocal = [self]() {
            Sky::InteriorSurface* surface = self ? self->interiorSurface : nullptr;
            // Without a surface or viewer the camera is taken to be on the -z side, so the angle
            // tests in Refresh still get a direction.
            if (!surface || !surface->Viewer()) return Engine::Vector3(0, 0, -1);
            const MathLib::Vector3D camera = surface->Viewer()->Position();
            const MathLib::Vector3D local = surface->InverseTransformPoint(Engine::Vector3(
                static_cast<float>(camera.x), static_cast<float>(camera.y), static_cast<float>(camera.z)));
            return Engine::Vector3(static_cast<float>(local.x), static_cast<float>(local.y),
                                   static_cast<float>(local.z));
        };
    if (!hooks.bodyPixelSize)
        hooks.bodyPixelSize = [self]() {
            SkyViewerScript* viewer = Viewer();
            Sky::BaseBody* body = self && self->interiorSurface ? self->interiorSurface->baseBody : nullptr;
            // A size of 0 stands for unknown. It is below any positive screen size, so it does not
            // hide the labels by itself.
            if (!viewer || !body || !body->solarObject) return 0.0f;
            return viewer->PixelSize(body->solarObject, viewer->NowJd ? viewer->NowJd() : 0.0);
        };
    if (!hooks.screenPixels)
        hooks.screenPixels = [] {
            SkyViewerScript* viewer = Viewer();
            Engine::Camera* camera = viewer ? viewer->MainCamera() : nullptr;
            if (camera) return Engine::Vector2(camera->pixelWidth(), camera->pixelHeight());
            return Engine::Vector2(static_cast<float>(Engine::Screen::width()),
                                   static_cast<float>(Engine::Screen::height()));
        };
    if (!hooks.shells)
        hooks.shells = [self]() {
            auto* provider = ServiceInitializer::Instance<Sky::IInteriorProvider>();
            Sky::BaseBody* body = self && self->interiorSurface ? self->interiorSurface->baseBody : nullptr;
            // An empty list makes CreateInterface build no layers, and Refresh then stops early.
            if (!provider || !body || !body->solarObject) return std::vector<Sky::InteriorObject>();
            return provider->InteriorLayers(*body->solarObject);
        };
    // The drawn cut-away is one wedge through every shell, made at build time.
    if (!hooks.cut)
        hooks.cut = [] { return Engine::Vector2(Sky::InteriorMeshes::kWedgeStart, Sky::InteriorMeshes::kWedgeWidth); };
    if (!hooks.rightInset)
        hooks.rightInset = [self] { return self && self->ownerView ? self->ownerView->RightStripInset() : 0.0f; };
    if (!hooks.bodyName)
        hooks.bodyName = [self]() {
            Sky::BaseBody* body = self && self->interiorSurface ? self->interiorSurface->baseBody : nullptr;
            return body && body->solarObject ? body->solarObject->name : std::string();
        };
}

// May be called again to change the provider: the subscription ids are tested first, so each event
// is subscribed to once. Both handlers go through a Ref and check it before touching the view.
void InteriorView::SetProvider(InfoProvider* provider) {
    infoProvider = provider;
    Engine::Ref<InteriorView> self(this);
    if (!surfaceSubscription_)
        surfaceSubscription_ = Sky::BaseBody::OnSurfaceChanged.Add([self](Sky::BaseBody* body, const std::string& n) {
            if (self) self->OnSurfaceChanged(body, n);
        });
    if (!modeSubscription_)
        modeSubscription_ = InfoCardEvents::OnInfoModeChanged.Subscribe([self](const std::optional<std::string>&) {
            if (self) self->OnInfoModeChanged();
        });
}

// The events outlive this view, so both subscriptions are removed before the labels and the base
// class are torn down. Zeroed ids mean "not subscribed", the same meaning SetProvider tests for.
void InteriorView::OnDestroy() {
    if (surfaceSubscription_) Sky::BaseBody::OnSurfaceChanged.Remove(surfaceSubscription_);
    if (modeSubscription_) InfoCardEvents::OnInfoModeChanged.Unsubscribe(modeSubscription_);
    surfaceSubscription_ = modeSubscription_ = 0;
    DestroyInterface();
    Control::OnDestroy();
}

void InteriorView::OnSurfaceChanged(Sky::BaseBody* body, const std::string& surfaceName) {
    // Having no provider or no current mode counts as closed, since an empty optional does not
    // equal "MenuInterior".
    const bool open = infoProvider && infoProvider->InfoMode() == std::optional<std::string>("MenuInterior");
    if (!open) {
        DestroyInterface();
        return;
    }
    // With the section open, changes to other surfaces leave the existing labels alone.
    if (surfaceName != "Interior" || !body || !body->HasSurface("Interior")) return;
    // The surface must be stored before the build, because the default shells and bodyName hooks
    // reach the body through it.
    if (auto* surface = dynamic_cast<Sky::InteriorSurface*>(body->GetSurface("Interior"))) {
        interiorSurface = surface;
        CreateInterface();
    }
}

void InteriorView::OnInfoModeChanged() { DestroyInterface(); }

// Forgetting the surface makes the default hooks fall back to their neutral answers. The button
// needs no call of its own, as it was found under the text's node and goes with it.
void InteriorView::DestroyInterface() {
    interiorSurface = nullptr;
    for (auto& layer : layers) {
        DestroyNode(layer->sprite.get());
        DestroyNode(layer->line.get());
        DestroyNode(layer->text.get());
    }
    layers.clear();
}

// The first shell gets a single point, the middle of its cut, which Refresh uses as the direction
// the cut faces. Later shells get a 41-point outline for the leader line to meet. A layer whose
// templates fail is skipped, and its text does not count towards maxTextWidth.
void InteriorView::CreateInterface() {
    DefaultHooks();
    const std::vector<Sky::InteriorObject> shells = hooks.shells();
    const std::string body = hooks.bodyName();
    maxTextWidth = 0;
    for (std::size_t i = 0; i < shells.size(); ++i) {
        const Sky::InteriorObject& shell = shells[i];
        const std::string name = Localization::Localize(LabelKey(body, shell.layer), "info");
        // The model's cut, not the catalogue's angles: the dots must meet the faces drawn.
        const Engine::Vector2 cut = hooks.cut();
        std::vector<Engine::Vector3> points =
            i == 0 ? std::vector<Engine::Vector3>{CutMiddle(shell.radius, cut)} : CutOutline(shell.radius, cut, 20);
        auto layer = MakeLayer(name, std::move(points));
        if (!layer) continue;
        maxTextWidth = std::max(maxTextWidth, layer->textWidth);
        layers.push_back(std::move(layer));
    }
}

// Builds all three parts or none: if one is missing, the others are destroyed and null is
// returned. The order inside matters, since the text is styled before it is measured and measured
// before it is set.
std::unique_ptr<InteriorView::Layer> InteriorView::MakeLayer(const std::string& name,
                                                             std::vector<Engine::Vector3> points) {
    auto layer = std::make_unique<Layer>();
    layer->points = std::move(points);
    layer->sprite = Make<Interface::Sprite>(kDotTemplate, sceneObject());
    layer->line = Make<StaticLine>(kLineTemplate, sceneObject());
    // Only the text goes under the safe zone control, when there is one; dot and line stay under
    // this view.
    Control* labels = safeZoneControl ? safeZoneControl : this;
    layer->text = Make<Interface::SpriteText>(kTextTemplate, labels->sceneObject());
    if (!layer->sprite || !layer->line || !layer->text) {
        DestroyNode(layer->sprite.get());
        DestroyNode(layer->line.get());
        DestroyNode(layer->text.get());
        return nullptr;
    }
    InfoStyle::Apply(layer->sprite->sceneObject());
    layer->text->_characterSizeTag = "InfoInteriorTextSize";
    InfoStyle::Apply(layer->text->sceneObject());
    // Measured as one line before the text is set: once set, the width is the laid-out one.
    layer->textWidth = layer->text->GetTextWidth(name);
    // Kept because Refresh rewrites BorderMax.x each frame and needs the untouched value to add
    // the inset to.
    layer->rightBorder = layer->text->BorderMax.x;
    layer->text->Text(name);
    layer->text->alpha = 1;
    layer->button = FirstButton(layer->text->sceneObject());
    if (layer->button) {
        // The click handler holds a Ref, so a click arriving after the view has gone does nothing.
        // Clicking any label has the same effect, whichever shell it names.
        Engine::Ref<InteriorView> self(this);
        layer->button->OnButtonClick.Subscribe([self](Interface::Button*) {
            if (!self) return;
            if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
            if (self->ownerView) self->ownerView->OnButtonClick("MenuInterior");
        });
    }
    if (layer->line->material) {
        Engine::Color c = Interface::Styles::Instance().ColorByKey("objectInteriorLine");
        // The line starts transparent, matching the animation below, which rests at 0 until
        // Refresh gives it a new target.
        c.a = 0;
        layer->line->material->SetColor("_Color", c);
    }
    layer->visibilityAnimation.StartAnimation(0, 0, MathLib::Curve::Linear, 0);
    return layer;
}

// A screen 1200 pixels wide at scale 2 allows 1200 / 6 = 200 points: a widest text of 150 gives
// 150, one of 260 gives 200. A scale that is not positive is replaced by 1 to keep the division
// valid.
float InteriorView::LabelWidth() const {
    const float ps = Utils::PixelScale(1) > 0 ? Utils::PixelScale(1) : 1;
    return std::min(static_cast<float>(Engine::Screen::width()) / (3 * ps), maxTextWidth);
}

// Valid only after the text has been laid out this frame. A label centred at x = 300 and 100 wide
// gives 250, the end of the leader line on its side.
Engine::Vector2 InteriorView::LabelAnchor(const Layer& layer) const {
    // The label's button covers the label, so the label gives the same left middle, laid out already.
    const Control* c = layer.text.get();
    return Engine::Vector2(c->position.x - c->size.x / 2, c->position.y);
}

// Takes pixels from the centre and turns them into points. At scale 2, (200, 100) becomes borders
// of (100, 50) and (-100, -50): opposite values, which move the dot off centre. Layout has to run
// before the position is read, or the line would end at the dot's previous place.
void InteriorView::PlaceDot(Layer& layer, Engine::Vector2 at, Engine::Vector2 anchor) {
    const float ps = PixelScale() > 0 ? PixelScale() : 1;
    layer.sprite->Anchor = {CENTER, CENTER};
    layer.sprite->BorderMin = at / ps;
    layer.sprite->BorderMax = at / -ps;
    layer.sprite->Layout(this);
    // The line's mesh lies in the line's own frame; both ends are taken there, at the dot's depth.
    const Engine::Vector3 dot = layer.sprite->transform()->position();
    Engine::Transform* frame = layer.line->transform();
    layer.line->GenerateMesh(
        {frame->InverseTransformPoint(dot), frame->InverseTransformPoint(Engine::Vector3(anchor.x, anchor.y, dot.z))});
}

// Tests each outline segment against the line from b to b1 and keeps the crossing nearest the
// label: of two at 120 and 180 pixels, the first wins. With no crossing, the dot stays at its last
// point and false is returned, which makes Refresh fade everything out.
bool InteriorView::UpdatePoint(Layer& layer, Engine::Vector2 b, Engine::Vector2 b1) {
    bool hit = false;
    float best = std::numeric_limits<float>::max();
    // Adding 1 to i, and not subtracting 1 from the size, keeps the loop from wrapping round on an
    // empty outline.
    for (std::size_t i = 0; i + 1 < layer.points.size(); ++i) {
        const Engine::Vector2 p = hooks.project(layer.points[i]), q = hooks.project(layer.points[i + 1]);
        Engine::Vector2 x;
        if (!MathLib::Mathfx::LineIntersection(p, q, b, b1, x)) continue;
        const float d = (x - b).sqrMagnitude();
        if (d < best) {
            best = d;
            layer.point = x;
            hit = true;
        }
    }
    PlaceDot(layer, layer.point, b);
    return hit;
}

void InteriorView::Update() {
    Control::Update();
    Refresh(Engine::Time::deltaTime());
}

// Layout comes first, as the anchors depend on it; then the first layer sets the common direction,
// the rest follow, and the fade is applied last. After the default hooks are in place, an empty
// layer list is what ends the call early.
void InteriorView::Refresh(float deltaTime) {
    if (!interiorSurface && !hooks.project) return;
    if (layers.empty()) return;
    DefaultHooks();
    const float width = LabelWidth();
    const float inset = hooks.rightInset ? hooks.rightInset() : 0.0f;
    // Recomputed from the stored margin so that it does not grow: margin 10 and inset 40 give 50
    // on each frame.
    for (auto& layer : layers) layer->text->BorderMax.x = layer->rightBorder + inset;
    Layer& first = *layers.front();
    first.text->DesignSize.x = width;
    first.text->SetExpectedWidth(width);
    first.text->Layout(first.text->get_parent());
    const Engine::Vector2 b0 = LabelAnchor(first);
    // The innermost shell's dot at the centre, where the two cut faces meet.
    first.point = hooks.project(Engine::Vector3(0, 0, 0));
    PlaceDot(first, first.point, b0);
    const Engine::Vector3 c = hooks.cameraLocal(), p = first.points.front();
    const float rad = Engine::Mathf::Deg2Rad;
    // Compares camera and cut direction seen from above, then from the side. Being 30 degrees off
    // is 0.52 radians and passes the limit of 0.8; 50 degrees is 0.87 and hides the labels.
    const float horizontal = Engine::Vector3::Angle({c.x, 0, c.z}, {p.x, 0, p.z}) * rad;
    const float vertical = Engine::Vector3::Angle({0, c.y, c.z}, {0, p.y, p.z}) * rad;
    const Engine::Vector2 screen = hooks.screenPixels();
    const float size = hooks.bodyPixelSize();
    bool visible = horizontal < kViewLimit && vertical < kViewLimit && size < screen.y && size < screen.x;
    // Shared by the remaining layers, which is what keeps their lines parallel to the first. It is
    // stretched a hundredfold: a label at (300, 50) with its dot at (0, 0) gives (-30000, -5000).
    const Engine::Vector2 direction = (first.point - b0) * 100.0f;
    for (std::size_t k = 1; k < layers.size(); ++k) {
        Layer& layer = *layers[k];
        layer.text->DesignSize.x = width;
        layer.text->SetExpectedWidth(width);
        // Builds on the label before it, so the layers must be handled in order; the third ends up
        // 36 below the first.
        layer.text->BorderMin.y = layers[k - 1]->text->BorderMin.y + kLabelStep;
        layer.text->Layout(layer.text->get_parent());
        const Engine::Vector2 b = LabelAnchor(layer);
        // UpdatePoint stands on the left so that it runs even when visible is already false.
        // Swapped round, the short circuit would leave dots and lines behind while they fade out.
        visible = UpdatePoint(layer, b, b + direction) && visible;
    }
    for (auto& layer : layers) {
        const float target = visible ? 1.0f : 0.0f;
        // Starts an animation only when the target changes; restarting each frame would keep it
        // from progressing. It sets out from the current value, so a fade reversed at 0.4
        // continues from 0.4 without a jump.
        if (layer->visibilityAnimation.target != target)
            layer->visibilityAnimation.StartAnimation(target, layer->visibilityAnimation.Current(),
                                                      MathLib::Curve::NonLinear, InfoView::animationDuration);
        layer->visibilityAnimation.Update(deltaTime);
        const float x = layer->visibilityAnimation.Current();
        layer->sprite->alpha = x;
        layer->text->color.a = x;
        if (layer->line->material) {
            Engine::Color colour = layer->line->material->GetColor("_Color");
            colour.a = x;
            layer->line->material->SetColor("_Color", colour);
        }
    }
}

} // namespace Morvane::Noctilo::InfoView
