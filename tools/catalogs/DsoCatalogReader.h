#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// The designations in the catalogue stream's order, which is also the order
// of the sky database's designation collection.
enum class DsoCatalog {
    NGC,
    IC,
    M,
    C,
    B,
    Sh2,
    VdB,
    RCW,
    LDN,
    LBN,
    Cr,
    Mel,
    PGC,
    UGC,
    Ced,
    Arp,
    VV,
    PK,
    PN,
    SNR,
    ACO,
    HCG,
    ESO,
    VdBH,
    DWB,
    Tr,
    St,
    Ru,
    VdBHa,
    Count
};
constexpr std::size_t kDsoCatalogCount = static_cast<std::size_t>(DsoCatalog::Count);
// "NGC", "IC", ... "VdBHa": the JSON keys of the collection.
const char* DsoCatalogKey(DsoCatalog c);
bool DsoCatalogIsText(DsoCatalog c);

struct DsoRecord {
    std::uint32_t id = 0;
    double ra = 0, dec = 0;      // radians
    double bMag = 99, vMag = 99; // 99: unknown
    int type = 36;
    std::string morphology;
    double majorAxis = 0, minorAxis = 0; // degrees
    int orientation = 0;                 // degrees
    double distance = 0;                 // kpc, 0: unknown
    // One designation per catalogue: a number as text, or the catalogue's own text; empty when none.
    std::array<std::string, kDsoCatalogCount> designations;
    const std::string& Designation(DsoCatalog c) const { return designations[static_cast<std::size_t>(c)]; }
};

// The decompressed big-endian stream (version "3.16").
std::vector<DsoRecord> ReadDsoCatalog(const std::string& bytes, const std::string& file);

// names.dat: fixed columns prefix (1-5), id (6-20), _("name") from column 21.
struct DsoName {
    std::string prefix; // as written, upper case ("NGC", "M", "SH2", "" for the catalogue's own id)
    std::string id;
    std::string name;
};
std::vector<DsoName> ReadDsoNames(const std::string& text, const std::string& file);

} // namespace Noctilo::Catalogs
