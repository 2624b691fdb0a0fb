/*
 * Puts name labels on the sky for the objects the info provider lists, and fades them so that
 * labels do not cover each other. SetProvider supplies the functions for the list, the directions
 * and the order, and subscribes to two events that rebuild the labels through RecreateCaptions.
 * While there are labels, Update runs Refresh, which projects them, sorts them nearest first,
 * hides overlapping ones and moves their opacity towards its target. FindCaptionedObject relies on
 * that same order.
 */
#include "app/Interface/InfoView/InfoCaptions.h"

#include <algorithm>
#include <cmath>

#include "app/InfoCamera/InfoCardEvents.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/InfoStyle.h"
#include "app/Objects/Other/Caption.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace Morvane::Noctilo::InfoView {

namespace {

// Looked up by its scene path at each call, so no pointer to a viewer is kept that could go stale.
SkyViewerScript* Viewer() {
    auto* node = Engine::SceneObject::FindGlobal("/SkyViewer");
    return node ? node->GetComponent<SkyViewerScript>() : nullptr;
}

// Moves by at most step and stops at the target: with a step of 0.1 towards 1, 0.2 becomes 0.3 and
// 0.95 becomes 1.
float Towards(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

} // namespace

void InfoCaptions::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfoCaptions>("Morvane.Noctilo.InfoView.InfoCaptions")
        .Inherit<Interface::Control>()
        .Field("minAlpha", &InfoCaptions::minAlpha)
        .Field("maxAlpha", &InfoCaptions::maxAlpha);
}

// Fills only the hooks that are empty, so one set beforehand is kept and repeated calls change
// nothing.
void InfoCaptions::DefaultHooks() {
    if (!sky.project)
        sky.project = [](const MathLib::Vector3D& direction) {
            SkyViewerScript* viewer = Viewer();
            // Without a viewer the depth is -1, which Refresh takes as not in view and hides the
            // label.
            return viewer ? viewer->WorldToScreenCenteredPoint(direction) : MathLib::Vector3D(0, 0, -1);
        };
    if (!sky.visible)
        sky.visible = [](const std::shared_ptr<Sky::SkyObject>& object) {
            SkyViewerScript* viewer = Viewer();
            // Without a viewer an object counts as visible here, but the default projection
            // already hides its label.
            return !viewer || viewer->IsVisible(object, viewer->NowJd ? viewer->NowJd() : 0.0);
        };
    if (!sky.selected)
        sky.selected = [] {
            auto* selection = ServiceInitializer::Instance<ISelection>();
            return selection ? selection->SelectedObject() : nullptr;
        };
    if (!sky.flying)
        sky.flying = [] {
            const auto* state = ServiceInitializer::Instance<InfoState>();
            return state && state->IsAnimating;
        };
    if (!sky.title)
        sky.title = [](const Sky::SkyObject& object) {
            auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
            return Sky::ISkyObjectsInfoProviderExtensions::GetTitle(info, &object).value_or(std::string());
        };
}

void InfoCaptions::SetProvider(InfoProvider* provider) {
    infoProvider = provider;
    if (provider) {
        // These functions capture the provider as a bare pointer, so it must live as long as they
        // are in use.
        source.objects = [provider] { return provider->GetCaptionedObjects(); };
        source.direction = [provider](const Sky::SkyObject& object) {
            return provider->GetCaptionedObjectDirection(object);
        };
        source.closer = [provider](const Sky::SkyObject& a, const Sky::SkyObject& b) {
            return provider->IsCloserCaptionedObject(a, b);
        };
    }
    DefaultHooks();
    Engine::Ref<InfoCaptions> self(this);
    // The stored ids keep a second call of SetProvider from subscribing twice.
    if (!surfaceSubscription_)
        surfaceSubscription_ = Sky::BaseBody::OnSurfaceChanged.Add([self](Sky::BaseBody*, const std::string&) {
            if (self) self->RecreateCaptions();
        });
    if (!modeSubscription_)
        modeSubscription_ = InfoCardEvents::OnInfoModeChanged.Subscribe([self](const std::optional<std::string>&) {
            if (self) self->RecreateCaptions();
        });
}

void InfoCaptions::OnDestroy() {
    // Both events are static and outlive this component, so its handlers have to be taken off
    // them.
    if (surfaceSubscription_) Sky::BaseBody::OnSurfaceChanged.Remove(surfaceSubscription_);
    if (modeSubscription_) InfoCardEvents::OnInfoModeChanged.Unsubscribe(modeSubscription_);
    surfaceSubscription_ = modeSubscription_ = 0;
    Control::OnDestroy();
}

void InfoCaptions::DestroyCaptions() {
    for (auto& caption : sorted)
        if (caption) Engine::Object::Destroy(caption->sceneObject());
    sorted.clear();
}

void InfoCaptions::RecreateCaptions() {
    // Comes before the early returns, so the old labels also disappear when a flight is running or
    // there is nothing to label.
    DestroyCaptions();
    DefaultHooks();
    // No labels during a flight; the arrival announces the section again, which rebuilds them.
    if (!source.objects || sky.flying()) return;
    const auto objects = source.objects();
    if (!objects || objects->empty()) return;
    auto original = Engine::Template::Load(kCaptionTemplate);
    if (!original) {
        Engine::Debug::LogError(std::string("InfoCaptions: no template ") + kCaptionTemplate);
        return;
    }
    for (const auto& object : *objects) {
        if (!object) continue;
        Engine::SceneObject* node = Engine::Instantiate(original, sceneObject()->transform());
        auto* caption = node ? node->GetComponent<Caption>() : nullptr;
        if (!caption) {
            if (node) Engine::Object::Destroy(node);
            continue;
        }
        node->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
        node->SetActive(true);
        caption->Text(sky.title(*object));
        caption->colorTag = kColorTag;
        InfoStyle::Apply(node);
        caption->Alpha(0);
        caption->captionedObject = object;
        sorted.emplace_back(caption);
    }
    // A step of zero places and sorts the labels but leaves their opacity at 0, so they fade in
    // from the next Update on.
    Refresh(0);
}

void InfoCaptions::Update() {
    Control::Update();
    if (!sorted.empty()) Refresh(Engine::Time::deltaTime());
}

void InfoCaptions::Refresh(float deltaTime) {
    if (!source.direction || !source.closer) return;
    DefaultHooks();
    // Labels whose scene object has gone are dropped first, because the loops below dereference
    // the rest unchecked.
    sorted.erase(std::remove_if(sorted.begin(), sorted.end(), [](const auto& c) { return !c; }), sorted.end());
    // The scale is a divisor below, so anything that is not positive is replaced by 1.
    const float ps = PixelScale() > 0 ? PixelScale() : 1;
    o = Engine::Vector3(0, 12 * ps, 0);
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // The projection counts from the middle of the screen; this moves the origin to a corner. A
    // screen of 1081 by 720 gives 540 and 360.
    const MathLib::Vector3D half(std::floor(width / 2), std::floor(height / 2), 0);
    const auto selected = sky.selected();
    for (auto& caption : sorted) {
        const auto& object = caption->captionedObject;
        const MathLib::Vector3D direction = source.direction(*object);
        const MathLib::Vector3D v = sky.project(direction) + half;
        caption->dstAlpha = 1;
        // The label sits 12 design units from the object's point along y, which is 24 pixels at a
        // scale of 2.
        caption->center =
            Engine::Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)) - o;
        const Engine::Vector3& c = caption->center;
        const bool solar = dynamic_cast<const Sky::SolarObject*>(object.get()) != nullptr;
        // The visibility hook is asked for solar objects only. The screen test uses the label's
        // centre, so a label starts to fade once its centre is outside, even if part of it would
        // still show. The selected object and a zero direction get no label.
        if ((solar && !sky.visible(object)) || c.z < 0 || c.x < 0 || c.y < 0 || c.x > width || c.y > height ||
            object == selected || direction.sqrMagnitude() == 0)
            caption->dstAlpha = 0;
        // Goes back from pixels to design units and from the centre to the corner: x of 400 at a
        // scale of 2 with a width of 100 gives 150.
        caption->BorderMin = Engine::Vector2(c.x, c.y) / ps - caption->DesignSize / 2.0f;
    }
    const auto& closer = source.closer;
    // Must come before the overlap pass, which favours earlier labels. The sort is stable, so
    // labels that compare equal keep their order and do not flicker between frames.
    std::stable_sort(sorted.begin(), sorted.end(), [&closer](const auto& a, const auto& b) {
        return closer(*a->captionedObject, *b->captionedObject) < 0;
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Caption* c = sorted[i].get();
        if (c->dstAlpha == 0) continue;
        for (std::size_t j = 0; j < i; ++j) {
            const Caption* e = sorted[j].get();
            // A hidden label blocks nobody: if the first hides the second, a third that overlaps
            // only the second stays.
            if (e->dstAlpha == 0) continue;
            const float dx = std::abs(c->center.x - e->center.x) / ps, dy = std::abs(c->center.y - e->center.y) / ps;
            const Engine::Vector2 hc = c->HalfCaptionArea(), he = e->HalfCaptionArea();
            // Labels are clear of each other when one axis alone separates them. With half widths
            // of 40 and 30, a dx of 71 is enough; at exactly 70 they still count as overlapping
            // unless dy separates them.
            if (!(dx > hc.x + he.x || dy > hc.y + he.y)) {
                c->dstAlpha = 0;
                break;
            }
        }
    }
    std::vector<Caption*> shown;
    for (auto& caption : sorted)
        if (caption->dstAlpha > 0) shown.push_back(caption.get());
    const std::size_t n = shown.size();
    // A single label keeps its target of 1, and n - 1 is never zero below. With maxAlpha 1 and
    // minAlpha 0.4, three labels get 1, 0.7 and 0.4.
    if (n > 1)
        for (std::size_t i = 0; i < n; ++i)
            // Counted down from maxAlpha so the nearest keeps it exactly: a hit asks for a target of 1.
            shown[i]->dstAlpha *= maxAlpha - (maxAlpha - minAlpha) * static_cast<float>(i) / static_cast<float>(n - 1);
    for (auto& caption : sorted) {
        // Two units per second, so a full fade takes half a second. Hidden labels pass through
        // here too, which lets them fade out instead of vanishing.
        caption->alpha = Towards(caption->alpha, caption->dstAlpha, 2 * deltaTime);
        caption->Layout(this);
    }
}

std::shared_ptr<Sky::SkyObject> InfoCaptions::FindCaptionedObject(float x, float y) {
    // The list is sorted nearest first, so where several labels contain the point the nearest
    // object wins; null means that no label was hit.
    for (auto& caption : sorted)
        if (caption && caption->Contains(Engine::Vector2(x, y))) return caption->captionedObject;
    return nullptr;
}

} // namespace Morvane::Noctilo::InfoView
