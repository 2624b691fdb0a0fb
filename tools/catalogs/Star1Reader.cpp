/*
 * Decodes a binary star zone file into flat records, and splits the spectral-type text into the
 * list that spectralIndex points into. The header is checked first, then the zone counts are
 * summed and the records read in one run, so a star's zone is not kept. The index is not checked
 * against the list here; that is left to the caller.
 */
#include "tools/catalogs/Star1Reader.h"

#include "tools/catalogs/ByteReader.h"
#include "tools/catalogs/TextLines.h"

namespace Noctilo::Catalogs {
namespace {
constexpr std::uint32_t kMagic = 0x835F040A;
// The reads in the record loop add up to this: 3 + 1 + 8 + 1 + 1 + 2 + 8 + 4.
constexpr std::size_t kRecordSize = 28;
} // namespace

std::vector<Star1Record> ReadStar1Catalog(const std::string& bytes, const std::string& file) {
    ByteReader r(bytes, file);
    if (r.U32LE() != kMagic) r.FailAt(0, "not a star zone file (bad magic)");
    const std::uint32_t type = r.U32LE();
    const std::uint32_t major = r.U32LE();
    const std::uint32_t minor = r.U32LE();
    const std::uint32_t level = r.U32LE();
    if (type != 0) r.Fail("zone file type " + std::to_string(type) + " is not Star1");
    if (major != 0 || minor != 8)
        r.Fail("unknown zone file version " + std::to_string(major) + "." + std::to_string(minor));
    if (level > 6) r.Fail("zone level " + std::to_string(level) + " is implausible");
    r.Skip(12); // magnitude range: not needed, the sky takes magnitudes from elsewhere
    // Each level has four times the zones of the one before: level 0 has 20, level 2 has 320.
    const std::size_t zones = 20u << (2 * level);
    std::uint64_t total = 0;
    for (std::size_t z = 0; z < zones; ++z) total += r.U32LE();
    if (total * kRecordSize != r.Remaining())
        r.Fail("zone counts announce " + std::to_string(total) + " records but " + std::to_string(r.Remaining()) +
               " bytes follow");
    std::vector<Star1Record> out;
    out.reserve(total);
    for (std::uint64_t i = 0; i < total; ++i) {
        Star1Record s;
        s.hip = static_cast<int>(r.U24LE());
        s.component = r.U8();
        r.Skip(8); // position offsets in the zone frame
        s.bvCode = r.U8();
        r.U8(); // quantised magnitude
        s.spectralIndex = r.U16LE();
        r.Skip(8); // proper motion
        s.parallax = r.I32LE();
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> ReadSpectralTypes(const std::string& text) {
    std::vector<std::string> out;
    // Blank lines stay in the list, since a line's position is its index.
    for (const TextLine& line : SplitLines(text)) out.emplace_back(Trim(line.text));
    return out;
}

} // namespace Noctilo::Catalogs
