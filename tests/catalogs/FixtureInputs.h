#pragma once
#include <filesystem>

// Writes a complete, tiny input tree in the fetched packages' layout: three
// constellations (a polar cap UMi over And for 0-12 h and Peg for 12-24 h),
// four stars, three deep-sky objects, a few small bodies and every body of
// the planet table, so the whole generator runs without the download.
void WriteFixtureInputs(const std::filesystem::path& cache);
