#pragma once
#include <filesystem>

namespace Noctilo::Catalogs {

// Where the generator finds each input under the input cache (the folders
// the fetch step unpacks) and our committed hand tables.
struct InputLayout {
    std::filesystem::path cache;
    std::filesystem::path handTables; // tools/catalogs/data

    std::filesystem::path Stellarium() const { return cache / "stellarium-data-0.22.2-1/usr/share/stellarium"; }
    std::filesystem::path StellariumDoc() const {
        return cache / "stellarium-data-0.22.2-1/usr/share/doc/stellarium-data";
    }
    std::filesystem::path KStars() const { return cache / "kstars-data-3.6.2-2/usr/share/kstars"; }
    std::filesystem::path KStarsDoc() const { return cache / "kstars-data-3.6.2-2/usr/share/doc/kstars-data"; }
    std::filesystem::path D3() const { return cache / "d3-celestial-0.7.35/package"; }
    std::filesystem::path GpredictDoc() const { return cache / "gpredict-2.3-72-gc596101-3/usr/share/doc/gpredict"; }
};

} // namespace Noctilo::Catalogs
