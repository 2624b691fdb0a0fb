/*
 * Builds star, deep-sky and string data in memory so reader tests need no real catalogue files.
 * The Put helpers append to the caller's string, and Star1File and DsoStream chain them field by
 * field into whole inputs. The formats carry no field tags, so the order and width of each write
 * are the layout itself: one field added, dropped or resized shifts everything after it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Tiny binary inputs built byte by byte, in the layouts the readers decode.
namespace CatalogFixtures {

// Writes the low bytes of v, lowest first: 0x0102 in three bytes becomes 02 01 00. Higher bits are
// dropped, and bytes must not exceed 8.
inline void PutLE(std::string& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutBE(std::string& b, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutF64BE(std::string& b, double d) {
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof d);
    __builtin_memcpy(&bits, &d, sizeof d);
    PutBE(b, bits, 8);
}
// The prefix counts bytes, not characters, and each character takes two: "3.16" has the prefix 8.
// An empty string has the prefix 0, which differs from the null string's FFFFFFFF.
inline void PutQString(std::string& b, const std::string& ascii) {
    PutBE(b, ascii.size() * 2, 4);
    for (char c : ascii) PutBE(b, static_cast<unsigned char>(c), 2);
}

struct Star1 {
    int hip, component, bvCode, spectral, parallax;
};

// A zone file: header, 20·4^level zone counts (all stars in zone 0), records.
inline std::string Star1File(const std::vector<Star1>& stars, std::uint32_t level = 0) {
    std::string b;
    for (std::uint32_t v : {0x835F040Au, 0u, 0u, 8u, level}) PutLE(b, v, 4);
    for (int v : {-2000, 12800, 256}) PutLE(b, static_cast<std::uint32_t>(v), 4);
    PutLE(b, stars.size(), 4);
    // Zone 0's count is already written, so this adds the remaining zeros: 19 at level 0, 79 at
    // level 1.
    for (std::uint32_t z = 1; z < (20u << (2 * level)); ++z) PutLE(b, 0, 4);
    for (const Star1& s : stars) {
        // Each record takes 28 bytes, and the number here has only three of them, so it must stay
        // below 2^24.
        PutLE(b, s.hip, 3);
        PutLE(b, s.component, 1);
        PutLE(b, 0, 8);
        PutLE(b, s.bvCode, 1);
        PutLE(b, 100, 1);
        PutLE(b, s.spectral, 2);
        PutLE(b, 0, 8);
        PutLE(b, static_cast<std::uint32_t>(s.parallax), 4);
    }
    return b;
}

struct Dso {
    std::uint32_t id;
    double ra, dec, b, v;
    int type;
    std::string morphology;
    double major, minor;
    int pa;
    double distanceKpc;
    int ngc, messier;
    std::string pk;
    // Comes last with a default so that initialiser lists may stop after pk.
    int pgc = 0;
};

// A "3.16" deep-sky stream (before gzip).
inline std::string DsoStream(const std::vector<Dso>& objects) {
    std::string b;
    PutQString(b, "3.16");
    PutQString(b, "standard");
    for (const Dso& d : objects) {
        PutBE(b, d.id, 4);
        for (double x : {d.ra, d.dec, d.b, d.v}) PutF64BE(b, x);
        PutBE(b, static_cast<std::uint32_t>(d.type), 4);
        PutQString(b, d.morphology);
        PutF64BE(b, d.major);
        PutF64BE(b, d.minor);
        PutBE(b, static_cast<std::uint32_t>(d.pa), 4);
        for (double x : {0.0, 0.0, 0.0, 0.0, d.distanceKpc, 0.0}) PutF64BE(b, x);
        // NGC, IC, M, C, B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel, PGC, UGC
        for (int i = 0; i < 14; ++i) PutBE(b, i == 0 ? d.ngc : i == 2 ? d.messier : i == 12 ? d.pgc : 0, 4);
        // The explicit length makes these four raw bytes, the length prefix that marks a null
        // string.
        b += std::string("\xFF\xFF\xFF\xFF", 4);                             // Ced: null
        PutBE(b, 0, 4);                                                      // Arp
        PutBE(b, 0, 4);                                                      // VV
        PutQString(b, d.pk);                                                 // PK
        for (int i = 0; i < 6; ++i) b += std::string("\xFF\xFF\xFF\xFF", 4); // PN G .. VdBH
        for (int i = 0; i < 5; ++i) PutBE(b, 0, 4);                          // DWB .. VdB-Ha
    }
    return b;
}

} // namespace CatalogFixtures
