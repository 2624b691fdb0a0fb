#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/SunAltitudeDelegate.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

// Stand-in for the satellites subsystem's live satellite until that subsystem
// lands: it keeps what the object set and its synchronisation rely on (NORAD
// number, names, COSPAR id, the element-set lines with their validity dates,
// the body type) and has no propagated orbit yet. Main thread.
class Satellite : public SolarObject {
public:
    enum class BodyType : std::int32_t { UNKNOWN = 0, PAYLOAD = 1, DEBRIS = 2, ROCKET_BODY = 3, STARLINK = 4, GPS = 5 };

    Satellite(std::int32_t id, std::string name, std::shared_ptr<SolarObject> earth);

    // None when either argument is none or the record cannot be built.
    static std::shared_ptr<Satellite> Create(const std::shared_ptr<Data::Satellite>& record,
                                             const std::shared_ptr<SolarObject>& earth);
    // Nothing when record or Earth is none or the record has no element set.
    void UpdateData(const std::shared_ptr<Data::Satellite>& record, const std::shared_ptr<SolarObject>& earth);

    static BodyType SatelliteType(const std::string& name);

    std::int32_t NoradId = 0;
    std::string CosparId;
    std::optional<Data::Tle> Tle;
    BodyType Type = BodyType::UNKNOWN;
    std::optional<std::string> ModelId;
    SunAltitudeDelegate SunAltitude;

    std::shared_ptr<SolarObject> Earth() const { return earth_.lock(); }

private:
    void Take(const Data::Satellite& record);
    std::weak_ptr<SolarObject> earth_;
};

} // namespace Morvane::Sky
