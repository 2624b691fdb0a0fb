#pragma once
#include <sys/time.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Utils/JsonHelper.h"

namespace SatelliteTestSupport {

struct ElementSetText {
    std::string name, line1, line2;
};

// The January 2018 element sets of the packaged satellite data kept as a fixture.
inline std::vector<ElementSetText> FixtureSets() {
    std::vector<ElementSetText> sets;
    std::ifstream in(std::string(NOCTILO_FIXTURES_DIR) + "/satellites/gpredict-2018-01.tle");
    ElementSetText s;
    while (std::getline(in, s.name) && std::getline(in, s.line1) && std::getline(in, s.line2)) sets.push_back(s);
    EXPECT_GE(sets.size(), 10u) << "fixture gpredict-2018-01.tle missing";
    return sets;
}

// A satellite as the service answers it; the sky-object id is the catalogue number.
inline Morvane::Json SatelliteNode(const ElementSetText& s) {
    const int norad = std::stoi(s.line1.substr(2, 5));
    return Morvane::Json{{"__typename", "Satellite"},
                         {"id", norad},
                         {"name", s.name},
                         {"l10nTag", nullptr},
                         {"noradId", s.line1.substr(2, 5)},
                         {"cosparId", s.line1.substr(9, 8)},
                         {"intrinsicMagnitude", nullptr},
                         {"maximumMagnitude", nullptr},
                         {"modelId", ""},
                         {"satelliteGroups", Morvane::Json::array()},
                         {"elements", {{"tle1", s.line1}, {"tle2", s.line2}, {"min", nullptr}, {"max", nullptr}}}};
}

// A category page of those satellites with cursors "c<index>".
inline Morvane::Json CategoryPage(const std::string& id, const std::vector<Morvane::Json>& nodes, int total,
                                  int firstIndex = 0) {
    Morvane::Json edges = Morvane::Json::array();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        edges.push_back({{"cursor", "c" + std::to_string(firstIndex + i)}, {"node", nodes[i]}});
    return {
        {"content", {{"name", "Brightest"}}}, {"id", id}, {"satellites", {{"totalCount", total}, {"edges", edges}}}};
}

// Sets a file's last write to a time of the injected clock.
inline void SetWriteTimeMs(const std::filesystem::path& path, std::int64_t ms) {
    timeval times[2];
    times[0].tv_sec = times[1].tv_sec = ms / 1000;
    times[0].tv_usec = times[1].tv_usec = (ms % 1000) * 1000;
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

class EnglishStates : public Morvane::Service::Core::BaseServiceStates {
public:
    std::string Language() override { return "en"; }
};

} // namespace SatelliteTestSupport
