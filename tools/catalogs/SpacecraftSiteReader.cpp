#include "tools/catalogs/SpacecraftSiteReader.h"

#include "tools/catalogs/ByteReader.h"

namespace Noctilo::Catalogs {

std::vector<SpacecraftSite> ReadSpacecraftSites(std::string_view bytes, const std::string& file) {
    ByteReader r(bytes, file);
    const std::uint32_t count = r.U32BE();
    // Each record takes at least 83 bytes, so a damaged count fails here rather than after a long read.
    if (count > r.Remaining() / 83) r.Fail("location count " + std::to_string(count) + " exceeds the file");
    std::vector<SpacecraftSite> sites;
    for (std::uint32_t i = 0; i < count; ++i) {
        r.QString(); // map key: name and region
        SpacecraftSite s;
        s.name = r.QString();
        r.QString();                          // state
        r.QString();                          // region
        const std::uint16_t role = r.U16BE(); // one UTF-16 unit
        r.I32BE();                            // population
        s.latitude = r.F64BE();
        s.longitude = r.F64BE();
        r.I32BE();   // altitude
        r.I32BE();   // light pollution index
        r.QString(); // time zone
        s.planet = r.QString();
        r.QString(); // landscape
        r.U8();      // user location flag
        if (s.planet == "Earth") continue;
        s.role = role < 0x80 ? static_cast<char>(role) : '?';
        sites.push_back(std::move(s));
    }
    if (!r.AtEnd()) r.Fail("bytes left after the last location");
    return sites;
}

} // namespace Noctilo::Catalogs
