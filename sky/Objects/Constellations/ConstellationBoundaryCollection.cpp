/*
 * Reads the boundary list into paths, cuts the paths into edges and answers which constellation
 * holds a point. Prepare loads and parses the text; PrepareConstellationFromPoint then resolves
 * names to ids and enters each edge in the right-ascension bins it passes through. A query reads
 * just the bin of its point: Calc2Nearest finds the edges above and below, and a single id common
 * to both settles the answer. CalcIntersections can decide when they share both ids or none. Until
 * the lookup is built, queries find nothing.
 */
#include "sky/Objects/Constellations/ConstellationBoundaryCollection.h"

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

namespace Morvane::Sky {

namespace {

// Hours within which a line counts as running along a meridian.
constexpr double kMeridianEps = 0.000001;

std::string Format(Engine::Vector2 v, int decimals) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f)", decimals, static_cast<double>(v.x), decimals,
                  static_cast<double>(v.y));
    return buffer;
}

double ParseNumber(std::string_view token) {
    double value = 0;
    // from_chars ignores the locale, so the decimal point is a dot whatever the system language.
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A token that is not wholly a number counts as 0.
    return error == std::errc() && end == token.data() + token.size() ? value : 0.0;
}

// An edge in the terms of the lookup: its right-ascension span relative to V1,
// shifted so that it runs from min(c, 12) to max(c, 12).
struct Relative {
    double c, r;
    bool meridian;
    double Low() const { return std::min(c, 12.0); }
    double High() const { return std::max(c, 12.0); }
};

// Puts V1 at 12 so that an edge across 0 h needs no special case. From 23.5 h to 0.5 h, c is 13,
// and a point at 0 h gets r = 12.5, halfway along. Adding 36 keeps the operand of fmod positive
// for right ascensions from 0 to 24.
Relative RelativeTo(const ConstellationBoundaryCollection::BoundaryEdge& e, double x) {
    const double c = std::fmod(double(e.V2.x) - e.V1.x + 36.0, 24.0);
    const double r = std::fmod(x - e.V1.x + 36.0, 24.0);
    return {c, r, std::abs(12.0 - c) <= kMeridianEps};
}

// Linear between the two ends: with declinations 10 and 20, c = 13 and r = 12.5, the result is 15.
// Callers must sort out meridian edges first, because there c - 12 is zero or close to it.
double DeclinationAt(const ConstellationBoundaryCollection::BoundaryEdge& e, const Relative& rel) {
    return e.V1.y + (double(e.V2.y) - e.V1.y) * ((rel.r - 12.0) / (rel.c - 12.0));
}

// Maps 6 h to bin 250 and 24 h to bin 0. The clamp matters for a negative input, which fmod leaves
// negative.
int BinOf(double ra) {
    const int bin = static_cast<int>(std::fmod(ra, 24.0) / 24.0 * ConstellationBoundaryCollection::kBins);
    return std::clamp(bin, 0, ConstellationBoundaryCollection::kBins - 1);
}

std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> parts;
    std::istringstream in(names);
    for (std::string part; in >> part;) parts.push_back(part);
    return parts;
}

} // namespace

std::string ConstellationBoundaryCollection::BoundaryEdge::ToString() const {
    return "( " + Format(V1, 2) + " | " + Format(V2, 2) + " | " + std::to_string(Id1) + " | " + std::to_string(Id2) +
           " )";
}

std::string ConstellationBoundaryCollection::CombineInBundlePath() { return std::string("catalogs/") + Filename; }

// Each half is built at most once, and one parse serves both when both are wanted. A failed load
// stores nothing, so a later call tries again. The names must be available by the time the lookup
// is first built, since a later call does not build it again.
void ConstellationBoundaryCollection::Prepare(bool needPaths, bool needConstellationFromPoint) {
    const bool wantPaths = needPaths && !paths_;
    const bool wantLookup = needConstellationFromPoint && !data_;
    if (!wantPaths && !wantLookup) return;
    // Packaged resources are named without their extension.
    std::string path = CombineInBundlePath();
    path.erase(path.rfind('.'));
    auto text = Engine::Resources::LoadText(path);
    Engine::Resources::UnloadAsset(path);
    if (!text) {
        Engine::Debug::LogError("ConstellationBoundaryCollection.Prepare: no text resource at " + path);
        return;
    }
    auto parsed = std::make_shared<std::vector<Path>>(ParseBoundaries(*text));
    if (wantPaths) paths_ = parsed;
    if (wantLookup) PrepareConstellationFromPoint(parsed.get());
}

std::vector<ConstellationBoundaryCollection::Path>
ConstellationBoundaryCollection::ParseBoundaries(std::string_view text) {
    std::vector<Path> result;
    std::optional<Path> current;
    std::vector<double> numbers;
    auto finish = [&] {
        // A record without a full coordinate pair has no points and is dropped here.
        if (current && !current->points.empty() && !current->parents.empty()) result.push_back(std::move(*current));
        current.reset();
    };
    auto take = [&](std::string_view token) {
        if (IsNum(token.front())) {
            numbers.push_back(ParseNumber(token));
            return;
        }
        std::string name(token);
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Numbers collect until a name arrives. That first name closes the previous record and
        // opens a new one; a name with no numbers before it joins the open record. So "3 1.0 10
        // 2.0 20 And Psc" followed by a blank gives points (1, 10) and (2, 20) with parents "AND
        // PSC". The leading count is skipped, not checked.
        if (numbers.empty()) {
            if (current) current->parents += (current->parents.empty() ? "" : " ") + name;
            return;
        }
        finish();
        current.emplace();
        current->parents = name;
        // The first number is the count of the record; then pairs follow.
        for (std::size_t i = 1; i + 1 < numbers.size(); i += 2)
            current->points.emplace_back(static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1]));
        numbers.clear();
    };
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool tokenChar = IsNum(text[i]) || IsLet(text[i]);
        if (tokenChar && start == std::string_view::npos) start = i;
        // A token counts only once a separator ends it.
        if (!tokenChar && start != std::string_view::npos) {
            take(text.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    // No further name follows the last record, so it has to be closed here.
    finish();
    return result;
}

void ConstellationBoundaryCollection::PrepareConstellationFromPoint(const std::vector<Path>* paths) {
    if (!paths) return;
    std::map<std::string, std::int32_t> ids;
    if (names_)
        for (auto [name, id] : names_()) {
            // Upper-cased like the names in ParseBoundaries, or the two would not match. If two
            // names become equal, the later id wins.
            for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            ids[name] = id;
        }
    auto data = std::make_unique<ConstellationFromPointData>();
    data->EdgeClusters.assign(kBins, {});
    const std::string where = "ConstellationBoundaryCollection.PrepareConstellationFromPoint: ";
    for (const auto& path : *paths) {
        // A path that cannot be used is logged and skipped, and the rest of the list still goes
        // into the lookup.
        if (path.points.size() < 2) {
            Engine::Debug::LogError(where + "Bad path: " + path.parents + " | " + std::to_string(path.points.size()));
            continue;
        }
        const auto names = SplitNames(path.parents);
        if (names.size() != 2) {
            Engine::Debug::LogError(where + "Bad constellation names: " + path.parents);
            continue;
        }
        auto first = ids.find(names[0]), second = ids.find(names[1]);
        if (first == ids.end() || second == ids.end()) {
            Engine::Debug::LogError(where + "Constellations not found: " + path.parents + " | " + names[0] + " | " +
                                    names[1]);
            continue;
        }
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            const Engine::Vector2 a = path.points[i], b = path.points[i + 1];
            const auto index = static_cast<std::int32_t>(data->Edges.size());
            const double s = std::fmod(double(a.x), 24.0);
            // The signed shorter way round, from -12 up to 12 hours: 23.9 h to 0.1 h gives +0.2,
            // not -23.8.
            const double span = std::fmod(double(b.x) - a.x + 12.0 + 24.0, 24.0) - 12.0;
            // One more than the whole bins spanned, because an edge that starts inside a bin can
            // cross an extra border. The 0.2 h above span 8.33 bins, so count is 9 and the loop
            // fills ten bins, 995 to 999 and 0 to 4.
            const int count =
                static_cast<int>(std::abs(span) / 24.0 * kBins + std::numeric_limits<float>::denorm_min()) + 1;
            const int firstBin = static_cast<int>(s / 24.0 * kBins) + kBins;
            const int step = span >= 0 ? 1 : -1;
            for (int k = 0; k <= count; ++k) {
                // Wraps in both directions, as k * step may run below zero. The numbering has to
                // agree with BinOf, or queries would miss the edge. A span of at most 12 hours
                // touches about half of the bins, so no bin lists an edge twice, which
                // CalcIntersections needs for its count.
                const int bin = ((firstBin + k * step) % kBins + kBins) % kBins;
                data->EdgeClusters[static_cast<std::size_t>(bin)].push_back(index);
            }
            data->Edges.push_back({a, b, first->second, second->second});
        }
    }
    // Stored once complete, so an earlier lookup stays in place until this point.
    data_ = std::move(data);
}

void ConstellationBoundaryCollection::Calc2Nearest(Engine::Vector2 q, std::optional<NearestEdgeResult>& up,
                                                   std::optional<NearestEdgeResult>& down) const {
    up.reset();
    down.reset();
    if (!data_) return;
    auto offer = [&](std::optional<NearestEdgeResult>& best, const BoundaryEdge& edge, double distance, int direction) {
        // The strict comparison keeps the first of two equally near edges.
        if (!best || distance < best->Distance)
            best = NearestEdgeResult{edge, static_cast<float>(distance), q, direction};
    };
    for (std::int32_t index : data_->EdgeClusters[static_cast<std::size_t>(BinOf(q.x))]) {
        const BoundaryEdge& edge = data_->Edges[static_cast<std::size_t>(index)];
        const Relative rel = RelativeTo(edge, q.x);
        // Both ends count here, so a point on the meridian of a shared vertex finds both edges.
        // CalcIntersections leaves one end out instead.
        if (rel.r < rel.Low() || rel.r > rel.High()) continue;
        if (rel.meridian) {
            // A meridian edge covers a range of declinations, so the distance runs to its nearer
            // end.
            const double lower = std::min(edge.V1.y, edge.V2.y), upper = std::max(edge.V1.y, edge.V2.y);
            if (lower > q.y) offer(up, edge, lower - q.y, 1);
            else if (upper < q.y) offer(down, edge, q.y - upper, -1);
            else {
                // The point lies on this line: it is both answers.
                up = NearestEdgeResult{edge, 0.0f, q, 1};
                down = NearestEdgeResult{edge, 0.0f, q, -1};
                return;
            }
            continue;
        }
        const double e = DeclinationAt(edge, rel) - q.y;
        // An edge exactly at the point's declination goes to the lower side with distance 0.
        if (e > 0) offer(up, edge, e, 1);
        else offer(down, edge, -e, -1);
    }
}

std::int32_t ConstellationBoundaryCollection::CalcIntersections(Engine::Vector2 q, std::int32_t id,
                                                                std::int32_t direction) const {
    if (!data_) return 0;
    std::int32_t count = 0;
    for (std::int32_t index : data_->EdgeClusters[static_cast<std::size_t>(BinOf(q.x))]) {
        const BoundaryEdge& edge = data_->Edges[static_cast<std::size_t>(index)];
        if (edge.Id1 != id && edge.Id2 != id) continue;
        const Relative rel = RelativeTo(edge, q.x);
        // The end with the greater shifted right ascension is left out, so a vertex shared by
        // consecutive edges counts once. For edges 1 h to 2 h and 2 h to 3 h, a ray at 2 h crosses
        // just the second. Meridian edges run along the ray and are not counted.
        if (rel.meridian || rel.r < rel.Low() || rel.r >= rel.High()) continue;
        const double dec = DeclinationAt(edge, rel);
        if ((dec > q.y && direction > 0) || (dec <= q.y && direction < 0)) ++count;
    }
    return count;
}

// Returns no value silently when the lookup is not built, and with a logged error when the edges
// do not lead to an answer.
std::optional<std::int32_t> ConstellationBoundaryCollection::CalcConstellationFromPoint(Engine::Vector2 p) const {
    if (!data_) return std::nullopt;
    std::optional<NearestEdgeResult> up, down, spare;
    Calc2Nearest(p, up, down);
    const float opposite = std::fmod(p.x + 12.0f, 24.0f);
    // A side with no line is looked up over the pole, from the opposite meridian.
    if (!up) Calc2Nearest(Engine::Vector2(opposite, 90.0f), spare, up);
    if (!down) Calc2Nearest(Engine::Vector2(opposite, -90.0f), down, spare);
    auto notFound = [&] {
        Engine::Debug::LogError("ConstellationBoundaryCollection.CalcConstellationFromPoint: Not founds: "
                                "nearest.decUp: " +
                                (up ? up->Edge.ToString() : std::string("NULL")) + " nearest.decDown: " +
                                (down ? down->Edge.ToString() : std::string("NULL")) + " p: " + Format(p, 7));
        return std::nullopt;
    };
    if (!up || !down) return notFound();
    const BoundaryEdge &u = up->Edge, &d = down->Edge;
    const bool m1 = u.Id1 == d.Id1 || u.Id1 == d.Id2;
    const bool m2 = u.Id2 == d.Id1 || u.Id2 == d.Id2;
    // The same two constellations lie on both edges, so the ids alone cannot decide. The ray runs
    // towards the farther pole, and an odd number of crossings with the lines of u.Id1 puts the
    // point inside it. This relies on u.Id1 not covering the pole where the ray ends.
    if (m1 && m2 && up->Distance > 0 && down->Distance > 0)
        return CalcIntersections(p, u.Id1, p.y > 0 ? -1 : 1) % 2 == 1 ? u.Id1 : u.Id2;
    // A single common id names the area between the two edges. A point lying on an edge can also
    // end here, and then takes the first matching id.
    if (m1) return u.Id1;
    if (m2) return u.Id2;
    // With no common id, a point on an edge takes that edge's first constellation.
    if (up->Distance <= 0) return u.Id1;
    if (down->Distance <= 0) return d.Id1;
    // The constellations beside one edge are tested with the ray that runs through the other edge;
    // the first odd count wins. The ray starts from the result's own Point and Direction rather
    // than from p, because an edge found over the pole was searched from there.
    const std::pair<const NearestEdgeResult*, std::int32_t> tries[] = {
        {&*down, u.Id1}, {&*down, u.Id2}, {&*up, d.Id1}, {&*up, d.Id2}};
    for (const auto& [from, id] : tries)
        if (CalcIntersections(from->Point, id, from->Direction) % 2 == 1) return id;
    return notFound();
}

} // namespace Morvane::Sky
