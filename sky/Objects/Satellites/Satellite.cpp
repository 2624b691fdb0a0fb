#include "sky/Objects/Satellites/Satellite.h"

#include <charconv>
#include <exception>
#include <string_view>

#include "platform/Core/Debug.h"

namespace Morvane::Sky {
namespace {

std::int32_t ParseNorad(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

} // namespace

Satellite::Satellite(std::int32_t id, std::string name, std::shared_ptr<SolarObject> earth)
    : SolarObject(id, SkyObjectType::Satellite, std::move(name), nullptr, 0, false), earth_(earth) {}

std::shared_ptr<Satellite> Satellite::Create(const std::shared_ptr<Data::Satellite>& record,
                                             const std::shared_ptr<SolarObject>& earth) {
    if (!record || !earth) return nullptr;
    try {
        auto satellite = std::make_shared<Satellite>(record->Id, record->Name, earth);
        satellite->Take(*record);
        return satellite;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Satellite.Create: ID=" + std::to_string(record->Id) + " noradId=" + record->NoradId +
                                " exception on Satellite creation: " + e.what());
        return nullptr;
    }
}

void Satellite::UpdateData(const std::shared_ptr<Data::Satellite>& record, const std::shared_ptr<SolarObject>& earth) {
    if (!record || !earth || !record->Tle) return;
    earth_ = earth;
    name = record->Name;
    Take(*record);
}

void Satellite::Take(const Data::Satellite& record) {
    NoradId = ParseNorad(record.NoradId);
    CosparId = record.CosparId;
    if (record.Tle) Tle = record.Tle;
    Type = SatelliteType(record.Name);
    ModelId = record.Model.empty() ? std::nullopt : std::optional<std::string>(record.Model);
}

Satellite::BodyType Satellite::SatelliteType(const std::string& name) {
    for (auto part : {"DEB", "COOLANT", "SHROUD", "WESTFORD NEEDLES"})
        if (Contains(name, part)) return BodyType::DEBRIS;
    for (auto part : {"R/B", "AKM", "PKM"})
        if (Contains(name, part)) return BodyType::ROCKET_BODY;
    if (Contains(name, "NAVSTAR")) return BodyType::GPS;
    if (Contains(name, "STARLINK")) return BodyType::STARLINK;
    return BodyType::PAYLOAD;
}

} // namespace Morvane::Sky
