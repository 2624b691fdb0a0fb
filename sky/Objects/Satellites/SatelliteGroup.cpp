/*
 * Answers for a whole group by forwarding to one leading satellite, with neutral fallbacks while
 * there is none. Besides the id list and the leader, the group keeps the orbit last chosen by
 * date, and setting a leader clears it. Placement runs in two steps that share RealPosition:
 * UpdateRealPosition fills it from the leader, then UpdatePosition shifts it to the navigator's
 * centre.
 */
#include "sky/Objects/Satellites/SatelliteGroup.h"

#include "astronomy/AstroDate.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky {

namespace {
// Orbits answers by reference, so the empty answer has to be an object that outlives the call.
const std::vector<std::shared_ptr<SolarOrbit>> kNoOrbits;
}

SatelliteGroup::SatelliteGroup(std::int32_t id_, std::string name_, std::vector<std::int32_t> satelliteIds,
                               std::shared_ptr<Satellite> leading)
    : SolarObject(id_, SkyObjectType::SatelliteGroup, std::move(name_), nullptr, kRadiusKm, false),
      satelliteIds_(std::move(satelliteIds)) {
    SetLeadingSatellite(std::move(leading));
}

std::shared_ptr<SatelliteGroup> SatelliteGroup::Create(const std::shared_ptr<Data::SatelliteGroup>& record,
                                                       const std::shared_ptr<Satellite>& leading) {
    if (!record || !leading) return nullptr;
    return std::make_shared<SatelliteGroup>(
        record->Id, record->Name, record->SatelliteIds ? *record->SatelliteIds : std::vector<std::int32_t>{}, leading);
}

void SatelliteGroup::UpdateData(const std::shared_ptr<Data::SatelliteGroup>& record,
                                const std::shared_ptr<Satellite>& leading) {
    if (!record || !leading) return;
    SolarObject::UpdateData(record.get(), kRadiusKm);
    // A record without a list empties the ids instead of keeping the old ones.
    satelliteIds_ = record->SatelliteIds ? *record->SatelliteIds : std::vector<std::int32_t>{};
    SetLeadingSatellite(leading);
}

void SatelliteGroup::SetLeadingSatellite(std::shared_ptr<Satellite> satellite) {
    if (!satellite) return;
    leadingSatellite_ = std::move(satellite);
    // The remembered orbit came from the former leader. It is dropped even when the same satellite
    // is set again.
    remembered_.reset();
}

std::optional<std::int32_t> SatelliteGroup::LeadingSatelliteId(const Data::SatelliteGroup* record) {
    if (!record || !record->SatelliteIds || record->SatelliteIds->empty()) return std::nullopt;
    return record->SatelliteIds->front();
}

// Reads the id list, not the leader held: SetLeadingSatellite changes the leader and leaves the
// list as it is.
std::optional<std::int32_t> SatelliteGroup::LeadingSatelliteId() const {
    if (satelliteIds_.empty()) return std::nullopt;
    return satelliteIds_.front();
}

const std::vector<std::shared_ptr<SolarOrbit>>& SatelliteGroup::Orbits() const {
    return leadingSatellite_ ? leadingSatellite_->Orbits() : kNoOrbits;
}

std::shared_ptr<SolarOrbit> SatelliteGroup::OrbitByJd(double jdUtc) {
    const auto& orbits = Orbits();
    auto choose = [&] {
        // A date inside the remembered orbit skips the search. When no orbit holds the date,
        // remembered_ is answered as it stands, possibly none.
        if (remembered_ && remembered_->IsInside(jdUtc)) return remembered_;
        for (const auto& o : orbits)
            if (o && o->IsInside(jdUtc)) {
                remembered_ = o;
                break;
            }
        return remembered_;
    };
    auto chosen = choose();
    // The leader's element set was replaced: what we remembered belongs to its old orbit.
    if (!orbits.empty() && chosen != orbits.front()) {
        // Example: the leader went from orbit A to B and both hold the date. The first pass
        // answers A, which is not the front orbit; after the reset the second pass finds B.
        remembered_.reset();
        chosen = choose();
    }
    return chosen;
}

double SatelliteGroup::GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) {
    return leadingSatellite_ ? leadingSatellite_->GetMagnitude(sun, jdUtc, navigator) : Satellite::kInvisibleMagnitude;
}

SatelliteGroup::Vector3D SatelliteGroup::GetPosition(double jdUtc, const Vector3D& zeroPoint) {
    return leadingSatellite_ ? leadingSatellite_->GetPosition(jdUtc, zeroPoint) : Vector3D::zero();
}

SatelliteGroup::Vector3D SatelliteGroup::GetPosition(double jdUtc, INavigator& navigator) {
    return leadingSatellite_ ? leadingSatellite_->GetPosition(jdUtc, navigator) : Vector3D::zero();
}

void SatelliteGroup::UpdatePosition(double jdUtc, INavigator& navigator) {
    // Works on the RealPosition left by UpdateRealPosition, so that must have run for the same
    // date. RealPosition is taken without a navigator, which is why the observer shift is added
    // here.
    Position = RealPosition - navigator.Center(jdUtc) + Satellite::ObserverShift(jdUtc, navigator);
}

void SatelliteGroup::UpdateRealPosition(double jdUtc, INavigator&) {
    RealPosition = GetPosition(jdUtc, Vector3D::zero());
}

SatelliteGroup::Vector3D SatelliteGroup::HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jdUtc) {
    return SolarObject::HeliocentricEclipticParentPosition(orbit, Astronomy::AstroDate::JDtoTDB(jdUtc));
}

double SatelliteGroup::MinInterval(double nowJd) {
    // Without a leader both ends are nowJd, yet IsValidTimeInterval refuses even that date.
    return leadingSatellite_ ? leadingSatellite_->MinInterval(nowJd) : nowJd;
}

double SatelliteGroup::MaxInterval(double nowJd) {
    return leadingSatellite_ ? leadingSatellite_->MaxInterval(nowJd) : nowJd;
}

bool SatelliteGroup::IsValidTimeInterval(double nowJd, double jdUtc) {
    return leadingSatellite_ && leadingSatellite_->IsValidTimeInterval(nowJd, jdUtc);
}

} // namespace Morvane::Sky
