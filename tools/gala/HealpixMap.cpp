/*
 * Loads a HEALPix map out of a FITS byte stream and converts between sky directions and pixel
 * numbers. The bytes overload does the parsing: it walks two headers with one shared offset,
 * checks the table's shape, then decodes its first column into the member array. Pixel and Centre
 * are static and need only a resolution, so they work without a loaded map. Both use the same ring
 * numbering as the stored values, which lets a computed pixel index the array directly.
 */
#include "tools/gala/HealpixMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

namespace Morvane::Tools {

namespace {

constexpr std::size_t kBlock = 2880, kCard = 80;

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" '"), e = s.find_last_not_of(" '");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Reads one header from `at`, leaving `at` at its data; false when no END card comes.
bool Header(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::map<std::string, std::string>& keys) {
    keys.clear();
    // Headers fill whole 2880-byte blocks, so the offset moves by blocks even when END sits early
    // in one. A trailing partial block is never read.
    for (; at + kBlock <= bytes.size(); at += kBlock)
        for (std::size_t c = 0; c < kBlock; c += kCard) {
            const std::string card(reinterpret_cast<const char*>(&bytes[at + c]), kCard);
            const std::string key = Trim(card.substr(0, 8));
            if (key == "END") {
                at += kBlock;
                return true;
            }
            // Cards without '=' in the ninth column, such as COMMENT and HISTORY, carry no value
            // and are passed over.
            if (card.size() > 10 && card[8] == '=') {
                std::string value = card.substr(10);
                // A quoted text may hold a slash; only look for the comment after it.
                const auto quote = value.find('\'', value.find('\'') + 1);
                const auto slash = value.find('/', quote == std::string::npos ? 0 : quote);
                // Trimming blanks and quotes together turns "'RING    '" into "RING", so callers
                // compare plain words.
                keys[key] = Trim(value.substr(0, slash));
            }
        }
    return false;
}

// Gives -1 for an absent key and 0 for text that doesn't start with a number; the range checks in
// ReadFits reject both for the table's sizes.
long Number(const std::map<std::string, std::string>& keys, const char* key) {
    auto it = keys.find(key);
    return it == keys.end() ? -1 : std::strtol(it->second.c_str(), nullptr, 10);
}

std::int64_t Floor(double v) { return static_cast<std::int64_t>(std::floor(v)); }

} // namespace

bool HealpixMap::ReadFits(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "can't open " + file;
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadFits(bytes, error);
}

// All checks come before the members are touched, so a rejected input leaves an earlier map as it
// was.
bool HealpixMap::ReadFits(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::size_t at = 0;
    std::map<std::string, std::string> keys;
    if (!Header(bytes, at, keys) || keys.count("SIMPLE") == 0) {
        error = "not a FITS file";
        return false;
    }
    // With data after the primary header, `at` would point at that data and not at the next
    // header.
    if (Number(keys, "NAXIS") > 0) {
        error = "the primary header holds data; expected the map in a table";
        return false;
    }
    if (!Header(bytes, at, keys) || keys["XTENSION"] != "BINTABLE") {
        error = "no binary table after the primary header";
        return false;
    }
    if (keys["ORDERING"] != "RING") {
        error = "pixels in " + keys["ORDERING"] + " order; only RING is read";
        return false;
    }
    const long nside = Number(keys, "NSIDE"), rowBytes = Number(keys, "NAXIS1"), rows = Number(keys, "NAXIS2");
    const std::string form = keys["TFORM1"];
    // The count before the type letter is the number of values per row: "1024E" gives 1024, a bare
    // "E" gives 1.
    const long repeat = form.size() > 1 ? std::strtol(form.c_str(), nullptr, 10) : 1;
    if (nside < 1 || nside > 8192 || rowBytes < 4 * repeat || rows < 1 || form.empty() || form.back() != 'E' ||
        repeat < 1) {
        error = "unexpected table layout (NSIDE " + keys["NSIDE"] + ", TFORM1 " + form + ")";
        return false;
    }
    const std::int64_t pixels = 12LL * nside * nside;
    // For NSIDE 512 there are 3145728 pixels, which 3072 rows of 1024 values fill exactly.
    if (repeat * rows != pixels || at + static_cast<std::size_t>(rowBytes * rows) > bytes.size()) {
        error = "the table does not hold one value for each of the " + std::to_string(pixels) + " pixels";
        return false;
    }
    values_.assign(static_cast<std::size_t>(pixels), 0.0f);
    for (long r = 0; r < rows; ++r)
        for (long j = 0; j < repeat; ++j) {
            // Stepping by the full row length skips any further columns after the first.
            const std::uint8_t* p = &bytes[at + static_cast<std::size_t>(r * rowBytes + 4 * j)];
            // Shifts build the value the same way on hosts of either byte order; memcpy then
            // reinterprets the bits without breaking aliasing rules.
            const std::uint32_t bits = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                       (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            values_[static_cast<std::size_t>(r * repeat + j)] = v;
        }
    nside_ = static_cast<int>(nside);
    return true;
}

std::int64_t HealpixMap::Pixel(int nside, double theta, double phi) {
    const std::int64_t n = nside;
    const double z = std::cos(theta), za = std::fabs(z);
    double tt = std::fmod(phi, 2 * std::numbers::pi);
    if (tt < 0) tt += 2 * std::numbers::pi;
    tt /= std::numbers::pi / 2; // 0 … 4
    if (za <= 2.0 / 3.0) {
        // Equatorial belt: rings of 4n pixels, every other one shifted by half a pixel.
        const double a = n * (0.5 + tt), b = n * z * 0.75;
        // jp and jm number the diagonal grid lines crossing the point; their difference gives the
        // ring, their sum the place along it. For nside 1, theta π/2 and phi 0 both are 0, so ring
        // is 2, ip is 0 and the result is pixel 4.
        const std::int64_t jp = Floor(a - b), jm = Floor(a + b);
        const std::int64_t ring = n + 1 + jp - jm; // 1 … 2n + 1
        const std::int64_t shift = 1 - (ring & 1);
        std::int64_t ip = (jp + jm - n + shift + 1) / 2;
        ip = ((ip % (4 * n)) + 4 * n) % (4 * n);
        return 2 * n * (n - 1) + (ring - 1) * 4 * n + ip;
    }
    // Polar caps: ring i holds 4i pixels.
    const double tp = tt - std::floor(tt), t = n * std::sqrt(3 * (1 - za));
    const std::int64_t jp = Floor(tp * t), jm = Floor((1 - tp) * t);
    const std::int64_t ring = jp + jm + 1;
    std::int64_t ip = Floor(tt * static_cast<double>(ring));
    // Wraps an index of 4 * ring, reached when phi rounds up to a full turn, back to 0.
    ip = ((ip % (4 * ring)) + 4 * ring) % (4 * ring);
    // Rings count from the nearer pole, so the southern cap is numbered back from the total.
    return z > 0 ? 2 * ring * (ring - 1) + ip : 12 * n * n - 2 * ring * (ring + 1) + ip;
}

void HealpixMap::Centre(int nside, std::int64_t pixel, double& theta, double& phi) {
    const std::int64_t n = nside, total = 12 * n * n, cap = 2 * n * (n - 1);
    const double half = std::numbers::pi / 2;
    double z = 0;
    if (pixel < cap) {
        // Rings before this one hold 2 * ring * (ring - 1) pixels, and the root inverts that:
        // pixel 4 gives (1 + 3) / 2 = 2, pixel 3 gives 1.
        const std::int64_t ring = (1 + static_cast<std::int64_t>(std::sqrt(1.0 + 2.0 * pixel))) / 2;
        const std::int64_t i = pixel + 1 - 2 * ring * (ring - 1);
        z = 1 - double(ring * ring) / (3.0 * n * n);
        phi = (i - 0.5) * half / ring;
    } else if (pixel < total - cap) {
        const std::int64_t p = pixel - cap, ring = p / (4 * n) + n, i = p % (4 * n) + 1;
        // Has to agree with `shift` in Pixel: where ring + n is odd, the first pixel is centred on
        // phi 0, otherwise half a step east.
        const double odd = ((ring + n) & 1) ? 1.0 : 0.5;
        z = double(2 * n - ring) * 2.0 / (3.0 * n);
        phi = (i - odd) * half / n;
    } else {
        // Counts from the end, so the last pixel has p = 1 and becomes the fourth pixel of the
        // ring next to the south pole.
        const std::int64_t p = total - pixel;
        const std::int64_t ring = (1 + static_cast<std::int64_t>(std::sqrt(2.0 * p - 1.0))) / 2;
        const std::int64_t i = 4 * ring + 1 - (p - 2 * ring * (ring - 1));
        z = -1 + double(ring * ring) / (3.0 * n * n);
        phi = (i - 0.5) * half / ring;
    }
    theta = std::acos(std::clamp(z, -1.0, 1.0));
}

} // namespace Morvane::Tools
