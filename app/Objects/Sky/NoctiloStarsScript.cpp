/*
 * Feeds the star field from the object set and makes the buffers from usualBuffers on copy the
 * look of the buffers they follow. Start attaches to the registered set before the base start
 * runs; from then on, star updates pass through OnObjectsUpdated to AddStar, which gives the base
 * class half the star's magnitude index as its scale. OnDestroy detaches before the base class is
 * torn down.
 */
#include "app/Objects/Sky/NoctiloStarsScript.h"

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Ref.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarMesh.h"

#include <algorithm>

namespace Morvane::Noctilo {

float NoctiloStarsScript::MagnitudeScale(const Sky::StarEntry& star) {
    return Sky::StarQuad::MagnitudeIndex(star.magnitude) * 0.5f;
}

float NoctiloStarsScript::RadiusScale(int b, float m, float s) { return StarsScript::RadiusScale(Follows(b), m, s); }

void NoctiloStarsScript::SetStarParameters(float m, float s) {
    // The base call comes first, so the loop copies the leaders' values as they stand after it.
    StarsScript::SetStarParameters(m, s);
    for (size_t b = static_cast<size_t>(std::max(usualBuffers, 0)); b < stars.size(); ++b) {
        // A negative result wraps to a huge index and fails the range check, so a buffer without a
        // usable leader keeps what it had.
        const size_t leader = static_cast<size_t>(Follows(static_cast<int>(b)));
        if (!stars[b] || leader >= stars.size() || !stars[leader]) continue;
        stars[b]->SetAlpha(stars[leader]->Alpha());
        stars[b]->scale = stars[leader]->scale;
        stars[b]->limit = stars[leader]->limit;
    }
}

void NoctiloStarsScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NoctiloStarsScript>("Morvane.Noctilo.NoctiloStarsScript")
        .Inherit<Sky::StarsScript>();
}

void NoctiloStarsScript::AddStar(const Sky::StarEntry& star) { StarsScript::AddStar(star, MagnitudeScale(star)); }

void NoctiloStarsScript::TakeObjects(Sky::IObjects& objects, Sky::SkyObjectsDataProvider* provider) {
    // Only the first set is taken, so a second call cannot subscribe twice or merge the extra
    // stars again.
    if (objects_) return;
    objects_ = &objects;
    // The listener goes in before the merges below, so any update they raise is already heard.
    objectsListener_ = objects.AddObjectsUpdated(
        [self = Engine::Ref<NoctiloStarsScript>(this)](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
            if (self) self->OnObjectsUpdated(kind, changed);
        });
    if (!provider) return;
    for (const auto& record : provider->GetAdditionalMeshStars()) objects.Merge(record);
}

void NoctiloStarsScript::OnObjectsUpdated(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
    if (kind != Sky::SkyObjectType::Star) return;
    // Null entries and objects that are not a Star fail the cast and are skipped.
    for (const auto& object : changed)
        if (const auto* star = dynamic_cast<const Sky::Star*>(object.get()))
            AddStar(Sky::StarEntry{star->id(), star->ra(), star->dec(), star->magnitude(), star->bv});
}

void NoctiloStarsScript::Start() {
    if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>())
        TakeObjects(*objects, ServiceInitializer::Instance<Sky::SkyObjectsDataProvider>());
    StarsScript::Start();
}

void NoctiloStarsScript::OnDestroy() {
    // The set may have gone with the sky core already; only a set still registered is told.
    if (objects_ && ServiceInitializer::Instance<Sky::IObjects>() == objects_)
        objects_->RemoveObjectsUpdated(objectsListener_);
    // Cleared even when the set was no longer registered, so no pointer to a departed set remains.
    objects_ = nullptr;
    objectsListener_ = 0;
    StarsScript::OnDestroy();
}

} // namespace Morvane::Noctilo
