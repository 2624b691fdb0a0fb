#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Base/IObjectsLoader.h"
#include "sky/Objects/Solar/Objects/EllipticalObject.h"

namespace Morvane::Sky {

// Downloads the orbital elements and descriptions of asteroids, dwarf planets
// and comets from two document-database views (each cached beside its ETag),
// joins them by document id into elliptical records for the legacy store, and
// tells its listeners which small bodies of each kind are current. Listeners
// hear once per request, with empty sequences when anything failed. Main thread.
class EllipticalObjectsLoader : public IObjectsLoader {
public:
    static constexpr std::int32_t kNoId = std::numeric_limits<std::int32_t>::min();

    explicit EllipticalObjectsLoader(IEllipticalObjectsStore* store);

    void RequestUpdate() override;
    void RequestUpdate(SkyObjectType kind) override;
    void RequestUpdate(const SkyObject& object) override;

    std::string RequestEphemerisUrl() const;
    std::string RequestInfoUrl() const;
    std::string FileEphemerisPath() const;
    std::string FileInfoPath() const;

    // The document server's base address; the build's setting unless replaced.
    std::string ServerUrl;

    // One record from a row of each view; none for another subtype or no elements.
    // Throws on a value that cannot be read (the caller logs it).
    static std::optional<EllipticalObject> BuildRecord(const Json& info, const Json& ephemeris);

private:
    void ParseData();
    void Finish(const std::optional<std::vector<EllipticalObject>>& data);

    IEllipticalObjectsStore* store_;
    SkyObjectType requestedType_ = SkyObjectType::None;
    std::int32_t requestedId_ = kNoId;
};

} // namespace Morvane::Sky
