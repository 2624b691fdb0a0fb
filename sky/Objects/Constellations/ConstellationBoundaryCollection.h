#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Sky {

// The constellation boundary lines of the shipped list and the lookup of the
// constellation that holds a point of the sky. Points are (right ascension in
// hours, declination in degrees), J2000. The lookup finds the lines straight
// above and below a point on its meridian, registered in 1000 bins of right
// ascension, and counts crossings of a meridian ray where those two lines do
// not settle it. Built once, then only read; main thread only.
class ConstellationBoundaryCollection {
public:
    static constexpr const char* Filename = "constellation_boundaries.dat";
    static constexpr int kBins = 1000;

    struct Path {
        // The names of the constellations on its sides, joined by single blanks.
        std::string parents;
        std::vector<Engine::Vector2> points;
    };

    struct BoundaryEdge {
        Engine::Vector2 V1, V2;
        std::int32_t Id1 = 0, Id2 = 0;
        std::string ToString() const;
    };

    struct ConstellationFromPointData {
        std::vector<BoundaryEdge> Edges;
        // Bin k covers right ascensions k x 0.024 h to (k + 1) x 0.024 h.
        std::vector<std::vector<std::int32_t>> EdgeClusters;
    };

    struct NearestEdgeResult {
        BoundaryEdge Edge;
        // Degrees of declination from the point to the edge.
        float Distance = 0;
        Engine::Vector2 Point;
        // +1 for the edge above the point, -1 for the one below.
        std::int32_t Direction = 0;
    };

    // The constellations of the object set as (name, id); the lookup's lines
    // name them by upper-cased name.
    using ConstellationNames = std::function<std::vector<std::pair<std::string, std::int32_t>>()>;

    explicit ConstellationBoundaryCollection(ConstellationNames names = {}) : names_(std::move(names)) {}

    static std::string CombineInBundlePath();
    void Prepare(bool needPaths, bool needConstellationFromPoint);
    static std::vector<Path> ParseBoundaries(std::string_view text);
    void PrepareConstellationFromPoint(const std::vector<Path>* paths);
    std::optional<std::int32_t> CalcConstellationFromPoint(Engine::Vector2 p) const;
    static bool IsNum(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }
    static bool IsLet(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

    const std::shared_ptr<std::vector<Path>>& Paths() const { return paths_; }
    void Paths(std::shared_ptr<std::vector<Path>> value) { paths_ = std::move(value); }
    const ConstellationFromPointData* LookupData() const { return data_.get(); }

    // The nearest lines above and below q on its meridian; for tests as well.
    void Calc2Nearest(Engine::Vector2 q, std::optional<NearestEdgeResult>& up,
                      std::optional<NearestEdgeResult>& down) const;
    // Crossings of the meridian ray from q (up for direction > 0, else down)
    // with the lines that have the constellation on one side.
    std::int32_t CalcIntersections(Engine::Vector2 q, std::int32_t id, std::int32_t direction) const;

private:
    ConstellationNames names_;
    std::shared_ptr<std::vector<Path>> paths_;
    std::unique_ptr<ConstellationFromPointData> data_;
};

} // namespace Morvane::Sky
