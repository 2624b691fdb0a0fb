/*
 * Turns a catalogue record into a star object and works out its physical and display values.
 * Create makes the object and passes the record on to UpdateData, which copies the fields and can
 * run again to refresh a living star. Colour, temperature, radius and size index are computed on
 * each call from the stored values, so they follow a refresh at once.
 */
#include "sky/Objects/Stars/Star.h"

#include "sky/Data/Data.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Morvane::Sky {

namespace {

// A whole decimal number or 0.
std::int32_t ParseNumber(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end test rejects trailing characters, so "12a" gives 0 and not 12; empty or overflowing
    // text fails through ec.
    return ec == std::errc() && ptr == end ? value : 0;
}

} // namespace

std::shared_ptr<Star> Star::Create(const std::shared_ptr<Data::Star>& record) {
    if (!record) return nullptr;
    auto star = std::make_shared<Star>();
    // The id is set only here: a later UpdateData with another record leaves it as it was.
    star->id(record->Id);
    star->UpdateData(record);
    return star;
}

void Star::UpdateData(const std::shared_ptr<Data::Star>& record) {
    if (!record) return;
    name = record->Name;
    ra(static_cast<float>(record->Ra));
    dec(static_cast<float>(record->Dec));
    magnitude(static_cast<float>(record->Magnitude));
    bv = static_cast<float>(record->Bv);
    distance(static_cast<float>(record->Distance.value_or(0)));
    spectralType = record->SpectralType;
    HR = ParseNumber(record->Hr);
    HD = ParseNumber(record->Hd);
    HIP = ParseNumber(record->Hip);
    Tycho2 = record->Tycho2;
    Gaia = record->Gaia;
    // The pointer aliases the list inside the record and shares ownership of the whole record, so
    // the record lives as long as this list is held.
    ConstellationIds = record->ConstellationIds
                           ? std::shared_ptr<const std::vector<std::int32_t>>(record, &*record->ConstellationIds)
                           : nullptr;
}

double Star::fakeDistance() const { return SkyUtils::Star3DDistance(distance()); }

int Star::CompareTo(const Star* other) const {
    if (!other) return 1;
    return id() < other->id() ? -1 : (id() > other->id() ? 1 : 0);
}

Engine::Color Star::Color() const {
    const Engine::Color& c = color_;
    // The squared length includes alpha, so opaque black (0, 0, 0, 1) counts as an explicit
    // colour.
    bool unset = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
    return unset ? SkyUtils::ColorFromBV(bv) : color_;
}

// Ballesteros' formula for B-V: 0.65 gives about 5780 K, close to the Sun.
float Star::Temperature() const { return 4600.0f * (1.0f / (0.92f * bv + 1.7f) + 1.0f / (0.92f * bv + 0.62f)); }

float Star::Radius() const {
    float m = magnitude(), d = distance();
    // The distance modulus: at 10 parsecs the bracket is 0 and the absolute magnitude equals the
    // apparent one.
    float absolute = m + 5.0f * (std::log10(1.0f / d) + 1.0f);
    float ratio = 5800.0f / Temperature();
    // The Sun's absolute magnitude is 4.83; halving the exponent takes the square root of the
    // luminosity ratio.
    return ratio * ratio * std::pow(2.51f, (4.83f - absolute) / 2.0f);
}

float Star::MagnitudeIndex() const { return std::clamp(50.0f * std::pow(10.0f, magnitude() / -5.0f), 2.0f, 32.0f); }

std::string Star::ToString() const {
    std::string ids = "NULL";
    if (ConstellationIds) {
        ids.clear();
        for (std::size_t i = 0; i < ConstellationIds->size(); ++i)
            ids += (i ? ", " : "") + std::to_string((*ConstellationIds)[i]);
    }
    return "[Star: id=" + std::to_string(id()) + ", constellation=" + ids + ", HR=" + std::to_string(HR) +
           ", HIP=" + std::to_string(HIP) + "]";
}

} // namespace Morvane::Sky
