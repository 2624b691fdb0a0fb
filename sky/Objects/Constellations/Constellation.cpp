/*
 * Fills a constellation from its data record and works out how its artwork is framed and faded.
 * UpdateData copies the plain fields but shares the star lists with the record. ScaleBrightness
 * derives its fade band from the angle that targetFov computes from the screen and the scale, so
 * framing and fading move together when either changes.
 */
#include "sky/Objects/Constellations/Constellation.h"

#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "sky/Data/Data.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

std::shared_ptr<Constellation> Constellation::Create(const std::shared_ptr<Data::Constellation>& record) {
    if (!record) return nullptr;
    auto c = std::make_shared<Constellation>();
    c->id(record->Id);
    c->UpdateData(record);
    return c;
}

// Leaves the id alone: Create sets it, and a later refresh keeps the object's identity.
void Constellation::UpdateData(const std::shared_ptr<Data::Constellation>& record) {
    if (!record) return;
    name = record->Name;
    ra(static_cast<float>(record->Ra));
    dec(static_cast<float>(record->Dec));
    magnitude(static_cast<float>(record->Magnitude));
    numberOfStars = record->NumberOfStars;
    latinName = record->LatinName;
    constellationType = record->ConstellationType;
    scale = static_cast<float>(record->ImageScale.value_or(0));
    imageRa = static_cast<float>(record->ImageRa.value_or(0));
    imageDec = static_cast<float>(record->ImageDec.value_or(0));
    angle = static_cast<float>(record->ImageAngle.value_or(0));
    model = record->Model;
    // The pointer aims at the list inside the record but shares ownership of the record itself.
    // Nothing is copied, and the whole record stays alive while either list is held.
    StarIds = record->StarIds ? std::shared_ptr<const std::vector<std::int32_t>>(record, &*record->StarIds) : nullptr;
    StarPairs =
        record->StarPairs
            ? std::shared_ptr<const std::vector<std::pair<std::int32_t, std::int32_t>>>(record, &*record->StarPairs)
            : nullptr;
}

double Constellation::targetFov() const {
    double w = Engine::Screen::width(), h = Engine::Screen::height();
    // Longer over shorter side makes portrait and landscape agree. On 1920 x 1080 with scale 1 the
    // half extent is 1.778 x 1.5 x 10 = 26.67 at distance 40, which gives about 67.4 degrees.
    return 2 * std::atan2(std::max(w, h) * 1.5 / std::min(w, h) * scale * MagicScaleMultiplier, MagicDistance) *
           MathLib::MathEx::Rad2Deg;
}

MathLib::Vector3D Constellation::imageDirection() const {
    return SkyUtils::RaDecToWorld(static_cast<double>(imageRa), static_cast<double>(imageDec));
}

float Constellation::MinFovCoef() const {
    // For an Ondrik figure of scale 2 this gives 0.75, and MaxFovCoef gives 1.5, so its band lies
    // at wider fields of view than the plain coefficients would put it.
    return IsOndrik() ? defaultMinFOVCoefForDisappearing / scale : defaultMinFOVCoefForDisappearing;
}

float Constellation::MaxFovCoef() const {
    return IsOndrik() ? defaultMaxFOVCoefForDisappearing / scale : defaultMaxFOVCoefForDisappearing;
}

float Constellation::ScaleBrightness(float fieldOfView) const {
    auto t = static_cast<float>(targetFov());
    float full = t / MinFovCoef(), none = t / MaxFovCoef();
    // A target of 67.4 gives a band from 22.5 to 44.9 degrees, so a view of 30 yields about 0.34.
    // A target of 150 would give 50 to 100; the cap turns that into 45 to 90, keeping the ratio of
    // the two ends.
    if (full > defaultMaxFOVForDisappearing) {
        none = none * defaultMaxFOVForDisappearing / full;
        full = defaultMaxFOVForDisappearing;
    }
    return std::clamp((fieldOfView - none) / (full - none), 0.0f, 1.0f);
}

} // namespace Morvane::Sky
