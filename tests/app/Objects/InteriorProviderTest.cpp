/*
 * Feeds JSON to the interior layer provider and checks the per-body lists it hands back, as well
 * as the errors it logs when the text is missing or broken. The first three tests inject a reader
 * function, so the text is made up on the spot and the reads can be counted; the last one uses the
 * default reader and the shipped catalogue. Reading happens at the first question and later
 * questions reuse the result, so the log capture and the resource path have to be in place before
 * that.
 */
#include "app/Objects/InteriorProvider.h"

#include "platform/Resources/Resources.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "tests/platform/EngineTestUtil.h"

#include <cstdlib>
#include <gtest/gtest.h>

using Morvane::Noctilo::InteriorProvider;

namespace {

// The reader holds its own copy of the text but just a pointer to the counter, so the counter must
// outlive the provider. An empty optional plays the missing file.
InteriorProvider FromText(std::optional<std::string> text, int* reads = nullptr) {
    return InteriorProvider([text, reads] {
        if (reads) ++*reads;
        return text;
    });
}

std::vector<std::string> Names(const std::vector<Morvane::Sky::InteriorObject>& layers) {
    std::vector<std::string> out;
    for (const auto& l : layers) out.push_back(l.name);
    return out;
}

} // namespace

TEST(InteriorProvider, LayersKeepFileOrderPerBodyAndLoadOnce) {
    int reads = 0;
    // Body 3 gets layer 2 before layer 0, so nothing is sorted by layer number. The bare 7 is
    // passed over and the entry after it still counts.
    auto p = FromText(R"([{"name": "crust", "parentID": 3, "layer": 2, "radius": 1, "angle": 40},
                         {"name": "core", "parentID": 31, "layer": 0, "radius": 0.2, "angle": 20},
                         7,
                         {"name": "core", "parentID": 3, "layer": 0, "radius": 0.19, "angle": 25.5}])",
                      &reads);
    EXPECT_EQ(reads, 0); // nothing is read before the first question
    EXPECT_EQ(Names(p.InteriorLayers(3)), (std::vector<std::string>{"crust", "core"}));
    EXPECT_FLOAT_EQ(p.InteriorLayers(3)[1].angle, 25.5f);
    EXPECT_EQ(Names(p.InteriorLayers(31)), std::vector<std::string>{"core"});
    EXPECT_TRUE(p.InteriorLayers(99).empty());
    EXPECT_EQ(reads, 1);
}

TEST(InteriorProvider, ABadLayerEndsTheReadingKeepingWhatCameBefore) {
    LogCapture log;
    // Entry c has no radius, so d is lost with it although d is complete.
    auto p = FromText(R"([{"name": "a", "parentID": 3, "layer": 0, "radius": 0.2, "angle": 20},
                         {"name": "b", "parentID": 3, "layer": 1, "radius": 0.5, "angle": 30},
                         {"name": "c", "parentID": 3, "layer": 2, "angle": 40},
                         {"name": "d", "parentID": 3, "layer": 3, "radius": 1, "angle": 50}])");
    EXPECT_EQ(Names(p.InteriorLayers(3)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.errors, std::vector<std::string>{"InteriorProvider.LoadLayers: no key 'radius'"});
}

TEST(InteriorProvider, MissingOrUnparsableFileGivesNoLayers) {
    struct Case {
        std::optional<std::string> text;
        const char* line;
    };
    for (const Case& c :
         {Case{std::nullopt, "InteriorProvider.LoadLayers: no such file: catalogs/InteriorObjects.json in resources"},
          Case{std::string("{}"), "InteriorProvider.LoadLayers: can't parse json"}}) {
        LogCapture log;
        auto p = FromText(c.text);
        EXPECT_TRUE(p.InteriorLayers(3).empty());
        EXPECT_TRUE(p.InteriorLayers(3).empty());
        EXPECT_EQ(log.errors, std::vector<std::string>{c.line}); // once, however often it is asked
    }
}

TEST(InteriorProvider, ShippedCatalogueGivesEachBodyItsLayersCentreFirst) {
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    LogCapture log;
    InteriorProvider p;
    for (int body : {1, 2, 3, 31, 4, 5, 6, 7, 8}) {
        const auto layers = p.InteriorLayers(body);
        // Leaves the test on a short list, so back() below never meets an empty one.
        ASSERT_GE(layers.size(), 3u) << body;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].layer, static_cast<int>(i)) << body;
            if (i) {
                EXPECT_GT(layers[i].radius, layers[i - 1].radius) << body;
            }
        }
        EXPECT_FLOAT_EQ(layers.back().radius, 1.0f) << body;
    }
    // Earth's core boundary from the reference Earth model: 3480 of 6371 km.
    EXPECT_NEAR(p.InteriorLayers(3)[1].radius, 3480.0 / 6371.0, 1e-4);
    EXPECT_TRUE(log.errors.empty());
    Engine::Resources::Reset();
}
