/*
 * Decodes the deep-sky object catalogue and its list of names into plain records. The catalogue is
 * a byte stream without field markers, read strictly in sequence until it ends, while the names
 * come from text lines with fixed columns. A malformed entry is reported with its place in the
 * input rather than skipped.
 */
#include "tools/catalogs/DsoCatalogReader.h"

#include "tools/catalogs/ByteReader.h"
#include "tools/catalogs/FabReader.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

#include <cmath>

namespace Noctilo::Catalogs {
namespace {

// Indexed by the DsoCatalog value, so the order must match the enum. An enum value added without a
// key here would leave the last entry a null pointer.
constexpr const char* kKeys[kDsoCatalogCount] = {"NGC", "IC",  "M",   "C",    "B",   "Sh2", "VdB", "RCW", "LDN",  "LBN",
                                                 "Cr",  "Mel", "PGC", "UGC",  "Ced", "Arp", "VV",  "PK",  "PN",   "SNR",
                                                 "ACO", "HCG", "ESO", "VdBH", "DWB", "Tr",  "St",  "Ru",  "VdBHa"};

double Finite(ByteReader& r, const char* what) {
    // Taken before the read moves on, so that an error points at the first byte of the value.
    const std::size_t at = r.Offset();
    const double v = r.F64BE();
    if (!std::isfinite(v)) r.FailAt(at, std::string(what) + " is not a finite number");
    return v;
}

} // namespace

const char* DsoCatalogKey(DsoCatalog c) { return kKeys[static_cast<std::size_t>(c)]; }

// Selects how ReadDsoCatalog decodes each designation. A wrong answer for one catalogue would
// misalign everything read after it.
bool DsoCatalogIsText(DsoCatalog c) {
    switch (c) {
    case DsoCatalog::Ced:
    case DsoCatalog::PK:
    case DsoCatalog::PN:
    case DsoCatalog::SNR:
    case DsoCatalog::ACO:
    case DsoCatalog::HCG:
    case DsoCatalog::ESO:
    case DsoCatalog::VdBH: return true;
    default: return false;
    }
}

std::vector<DsoRecord> ReadDsoCatalog(const std::string& bytes, const std::string& file) {
    ByteReader r(bytes, file);
    const std::string version = r.QString();
    if (version != "3.16") r.Fail("catalogue version \"" + version + "\" is not 3.16");
    // Not kept, but it has to be consumed to reach the first record.
    r.QString(); // edition
    std::vector<DsoRecord> out;
    while (!r.AtEnd()) {
        DsoRecord d;
        d.id = r.U32BE();
        d.ra = Finite(r, "right ascension");
        d.dec = Finite(r, "declination");
        d.bMag = Finite(r, "B magnitude");
        d.vMag = Finite(r, "V magnitude");
        const std::size_t typeAt = r.Offset();
        d.type = r.I32BE();
        if (d.type < 0 || d.type > 36) r.FailAt(typeAt, "object type " + std::to_string(d.type) + " is outside 0..36");
        d.morphology = r.QString();
        d.majorAxis = Finite(r, "major axis");
        d.minorAxis = Finite(r, "minor axis");
        d.orientation = r.I32BE();
        // These values are dropped, yet reading them keeps the following fields aligned.
        for (int i = 0; i < 4; ++i) Finite(r, "redshift or parallax"); // z, its error, parallax, its error
        d.distance = Finite(r, "distance");
        Finite(r, "distance error");
        for (std::size_t c = 0; c < kDsoCatalogCount; ++c) {
            if (DsoCatalogIsText(static_cast<DsoCatalog>(c))) {
                d.designations[c] = r.QString();
            } else {
                const std::int32_t n = r.I32BE();
                // Zero or a negative number leaves the designation empty; 31 is stored as "31".
                if (n > 0) d.designations[c] = std::to_string(n);
            }
        }
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<DsoName> ReadDsoNames(const std::string& text, const std::string& file) {
    std::vector<DsoName> out;
    for (const TextLine& line : SplitLines(text)) {
        if (Trim(line.text).empty() || line.text.front() == '#') continue;
        // With at least 21 bytes, the cut at offset 20 below leaves one byte or more for the name
        // field.
        if (line.text.size() < 21) throw InputError(file, line.offset, "line shorter than the fixed columns");
        DsoName n;
        n.prefix = std::string(Trim(line.text.substr(0, 5)));
        n.id = std::string(Trim(line.text.substr(5, 15)));
        n.name = TranslatableText(std::string(line.text.substr(20)));
        // An empty prefix is accepted; only the id and the name are required.
        if (n.id.empty() || n.name.empty()) throw InputError(file, line.offset, "no designation or no _(\"name\")");
        out.push_back(std::move(n));
    }
    return out;
}

} // namespace Noctilo::Catalogs
