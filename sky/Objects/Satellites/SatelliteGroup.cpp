#include "sky/Objects/Satellites/SatelliteGroup.h"

#include "astronomy/AstroDate.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky {

namespace {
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
    satelliteIds_ = record->SatelliteIds ? *record->SatelliteIds : std::vector<std::int32_t>{};
    SetLeadingSatellite(leading);
}

void SatelliteGroup::SetLeadingSatellite(std::shared_ptr<Satellite> satellite) {
    if (!satellite) return;
    leadingSatellite_ = std::move(satellite);
    remembered_.reset();
}

std::optional<std::int32_t> SatelliteGroup::LeadingSatelliteId(const Data::SatelliteGroup* record) {
    if (!record || !record->SatelliteIds || record->SatelliteIds->empty()) return std::nullopt;
    return record->SatelliteIds->front();
}

std::optional<std::int32_t> SatelliteGroup::LeadingSatelliteId() const {
    if (satelliteIds_.empty()) return std::nullopt;
    return satelliteIds_.front();
}

const std::vector<std::shared_ptr<SolarOrbit>>& SatelliteGroup::Orbits() const {
    return leadingSatellite_ ? leadingSatellite_->Orbits() : kNoOrbits;
}

std::shared_ptr<SolarOrbit> SatelliteGroup::OrbitByJd(double jd) {
    const auto& orbits = Orbits();
    auto choose = [&] {
        if (remembered_ && remembered_->IsInside(jd)) return remembered_;
        for (const auto& o : orbits)
            if (o && o->IsInside(jd)) {
                remembered_ = o;
                break;
            }
        return remembered_;
    };
    auto chosen = choose();
    // The leader's element set was replaced: what we remembered belongs to its old orbit.
    if (!orbits.empty() && chosen != orbits.front()) {
        remembered_.reset();
        chosen = choose();
    }
    return chosen;
}

double SatelliteGroup::GetMagnitude(SolarObject* sun, double jd, INavigator& navigator) {
    return leadingSatellite_ ? leadingSatellite_->GetMagnitude(sun, jd, navigator) : Satellite::kInvisibleMagnitude;
}

SatelliteGroup::Vector3D SatelliteGroup::GetPosition(double jd, const Vector3D& zeroPoint) {
    return leadingSatellite_ ? leadingSatellite_->GetPosition(jd, zeroPoint) : Vector3D::zero();
}

SatelliteGroup::Vector3D SatelliteGroup::GetPosition(double jd, INavigator& navigator) {
    return leadingSatellite_ ? leadingSatellite_->GetPosition(jd, navigator) : Vector3D::zero();
}

void SatelliteGroup::UpdatePosition(double jd, INavigator& navigator) {
    Position = RealPosition - navigator.Center(jd) + Satellite::ObserverShift(jd, navigator);
}

void SatelliteGroup::UpdateRealPosition(double jd, INavigator&) { RealPosition = GetPosition(jd, Vector3D::zero()); }

SatelliteGroup::Vector3D SatelliteGroup::HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jd) {
    return SolarObject::HeliocentricEclipticParentPosition(orbit, Astronomy::AstroDate::JDtoTDB(jd));
}

double SatelliteGroup::MinInterval(double nowJd) {
    return leadingSatellite_ ? leadingSatellite_->MinInterval(nowJd) : nowJd;
}

double SatelliteGroup::MaxInterval(double nowJd) {
    return leadingSatellite_ ? leadingSatellite_->MaxInterval(nowJd) : nowJd;
}

bool SatelliteGroup::IsValidTimeInterval(double nowJd, double jd) {
    return leadingSatellite_ && leadingSatellite_->IsValidTimeInterval(nowJd, jd);
}

} // namespace Morvane::Sky
