// The shipped app off screen against the loopback server: a start asks the
// server for the catalogue's changes and writes them into this version's
// working copy of the packaged catalogue; the next start reads that copy, so a
// star the server added is among the sky's objects and a constellation it
// removed is neither there nor drawn, while the star shines in the picture where
// the sky projects it.
// A copy of the wrong size is refused, and the sky reads the packaged file.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Versions.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/DB/SkyObjects/SkyObjectsDB.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Json;
using Morvane::ServiceInitializer;
using Morvane::Sky::SkyObjectType;

// The same size renders the picture and bounds the projected star in the first test, so the two
// have to change together.
constexpr int kWidth = 360, kHeight = 640;
constexpr int kNewStar = 9000001; // above every catalogue id
constexpr int kLeo = 86;

// Each test gets a fresh server primed with the same two changes. Start runs the app once and
// returns what it saw, and a test calls it again to play the next start in the same home.
class CatalogueUpdateRun : public AppTestSupport::InProcessAppTest {
protected:
    // The server must exist before anything else here, because the feed is loaded into it and both
    // the states and the servers file are given its address. All of it has to be in place before
    // the first Start.
    CatalogueUpdateRun() : InProcessAppTest("noctilo-catalogue-update") {
        server_ = TestSupport::ServerProcess::GraphQL();
        const Json star = {{"__typename", "Star"}, {"id", kNewStar},    {"name", "Nova Test"}, {"ra", 11.2},
                           {"dec", -5.0},          {"magnitude", -1.0}, {"bv", 0.2},           {"spectralType", "A0"}};
        // One feed carries both kinds of change: an edge with a whole node adds the star, and an
        // edge marked removed needs only the type and id of what goes.
        const Json edges = Json::array(
            {{{"cursor", "c0"}, {"node", star}},
             {{"cursor", "c1"}, {"removed", true}, {"node", {{"__typename", "Constellation"}, {"id", kLeo}}}}});
        // The reset comes in the same request as the new answers, so nothing set earlier stays
        // beside them.
        Control({{"reset", true}, {"set", {{"cacheControl", "no-store"}, {"sky", {{"edges", edges}}}}}});
        auto base = std::make_shared<QuizFeedSupport::TestStates>();
        base->url = server_->Url("");
        Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));
        WriteServers("main = " + server_->Url("") + "\n");
    }
    // The check is a static hook that outlives the fixture, so it is cleared here even when a test
    // ends early on a failed assertion. Left set, it would act on the copies of later tests in
    // this process.
    ~CatalogueUpdateRun() override { Morvane::Sky::SQLiteSkyObjectsDB::copyCheck = nullptr; }
    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // Counts by operation name among everything the server lists as answered, so the app's other
    // queries don't matter. With two other operations and one changes feed listed, the result is
    // 1.
    int FeedRequests() {
        int n = 0;
        for (const auto& op : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (op["operationName"] == "GetSkyObjectsChangesFeed") ++n;
        return n;
    }

    // What a start shows once its sky is up.
    struct Seen {
        // The defaults describe a start whose sky never came up, so a test has to check up before
        // it reads the rest. A false leo alone would not prove the constellation was removed.
        bool up = false, star = false, leo = false, leoDrawn = false;
        std::string store;   // the file the sky reads
        int starBuffer = -1; // the star field's buffer that holds the new star
        bool starInFront = false;
        double starX = 0, starY = 0; // pixels from the screen's centre, y up
    };
    // Runs one whole start: it loads the first scene, samples the sky in a per-frame step and ends
    // when the sky has settled and until holds. A timeout is recorded as a failure but does not
    // stop the function, so the caller still gets whatever was seen.
    Seen Start(const std::string& picture, const std::function<bool()>& until) {
        Seen seen;
        {
            // The inner block ends the player before ForgetRun clears what the process keeps, so
            // the next Start begins as a new launch would.
            Engine::HeadlessPlayer player;
            EXPECT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
            auto* node = Engine::SceneObject::Create("CatalogueScript");
            // The probe must survive the scene changes the app makes while starting, or the
            // sampling would stop with the first scene.
            Engine::Object::DontDestroyOnLoad(node);
            // Zero means the sky is not up yet; afterwards upAt keeps the first frame on which it
            // was.
            int upAt = 0, frames = 0;
            node->AddComponent<FrameScript>()->step = [&](int frame) {
                frames = frame;
                auto* objects = ServiceInitializer::Instance<Morvane::Sky::IObjects>();
                // Until the object set exists and has its Sun the frame is skipped, so seen is not
                // filled from a half-built sky.
                if (!objects || !objects->Sun()) return;
                if (!upAt) upAt = frame;
                seen.up = true;
                seen.star = objects->SkyObject(SkyObjectType::Star, kNewStar) != nullptr;
                seen.leo = objects->SkyObject(SkyObjectType::Constellation, kLeo) != nullptr;
                // Reset on each frame before the search, as the buffer is below, so the result
                // describes the last frame sampled and not one that was true only for a while.
                seen.leoDrawn = false;
                for (auto* c : Engine::SceneObject::FindObjectsOfType<Morvane::Noctilo::ConstellationSceneObject>())
                    if (c->SkyObject() && c->SkyObject()->id() == kLeo) seen.leoDrawn = true;
                // The cast gives null for any other kind of store, and then the path stays empty
                // and the comparisons in the tests fail.
                const auto* store =
                    dynamic_cast<Morvane::Sky::SQLiteSkyObjectsDB*>(&Morvane::Sky::SkyObjectsDB::Instance());
                if (store) seen.store = store->DbPath();
                seen.starBuffer = -1;
                for (auto* field : Engine::SceneObject::FindObjectsOfType<Morvane::Sky::StarsScript>())
                    if (auto slot = field->bufferMap.find(kNewStar); slot != field->bufferMap.end())
                        seen.starBuffer = Morvane::Sky::StarQuad::BufferOf(slot->second);
                auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
                auto star = objects->SkyObject(SkyObjectType::Star, kNewStar);
                if (screen && screen->viewer && star) {
                    // The projection takes a direction, so the star's position is reduced to unit
                    // length first. A positive z means it lies in front of the view; x and y mean
                    // something only then.
                    const auto p = screen->viewer->WorldToScreenCenteredPoint(star->Position.normalized());
                    seen.starInFront = p.z > 0;
                    seen.starX = p.x;
                    seen.starY = p.y;
                }
            };
            // Objects and drawing get a few frames to follow the sky. If it comes up on frame 12,
            // until is first asked on frame 18. The order of the terms also keeps until, which may
            // call the server, from running before that.
            EXPECT_TRUE(RunUntil(
                player, kWidth, kHeight, 10, [&] { return upAt && frames > upAt + 5 && until(); }, picture));
        }
        // The run's scene goes with its player; then what the process keeps between starts.
        ForgetRun();
        return seen;
    }

    // The picture's light (r + g + b) at pixels from the centre, y up, and the median of a ring round it.
    struct Light {
        // Both are sums of three channels, so they compare directly with each other.
        int at = 0, around = 0;
    };
    // Compares a spot with its own surroundings instead of a fixed brightness, so the glow of the
    // sky background cancels out. The ring must be wide enough to clear the star's own disc.
    Light LightAt(const std::string& picture, double x, double y, int ring) const {
        std::ifstream in(home_ / picture, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Engine::Texture2D decoded(2, 2);
        EXPECT_TRUE(decoded.LoadImage(bytes)) << picture;
        const int w = decoded.width(), h = decoded.height();
        const auto px = decoded.GetPixels32();
        // Rows come bottom first, so y up counts rows from the bottom.
        const auto light = [&](int col, int row) {
            // Samples beyond an edge take the nearest edge pixel, which keeps the index in range
            // for any centre and ring.
            col = std::clamp(col, 0, w - 1);
            row = std::clamp(row, 0, h - 1);
            const auto& p = px[static_cast<size_t>(row * w + col)];
            return p.r + p.g + p.b;
        };
        // Turns centre-based coordinates into a column and row. In a picture 360 wide and 640
        // high, x = 30.4 and y = -50.6 give column 210 and row 269 from the bottom.
        const int cx = static_cast<int>(std::lround(w / 2.0 + x)), cy = static_cast<int>(std::lround(h / 2.0 + y));
        Light out;
        // The brightest of nine pixels is taken, so a projection that rounds to a neighbouring
        // pixel still finds the star.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) out.at = std::max(out.at, light(cx + dx, cy + dy));
        std::vector<int> ringLight;
        // 32 steps of pi/16 go once round the circle.
        for (int k = 0; k < 32; ++k) {
            const double a = k * 3.14159265358979 / 16;
            ringLight.push_back(light(cx + static_cast<int>(std::lround(ring * std::cos(a))),
                                      cy + static_cast<int>(std::lround(ring * std::sin(a)))));
        }
        // Only the element at index 16 needs its sorted place, which is the upper median of 32
        // values. A few other stars on the ring therefore don't raise the background.
        std::nth_element(ringLight.begin(), ringLight.begin() + 16, ringLight.end());
        out.around = ringLight[16];
        return out;
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
};

} // namespace

TEST_F(CatalogueUpdateRun, ServedChangesReachTheWorkingCopyAndTheNextStartsSky) {
    const std::string copy =
        Morvane::Sky::SQLiteSkyObjectsDB::CombineDbFilename(Morvane::Versions::Version().ToString());
    // The first start also waits for the server to have answered the feed, since the working copy
    // examined next depends on it.
    const Seen first = Start("first.png", [&] { return FeedRequests() >= 1; });
    ASSERT_TRUE(first.up) << "the sky never came up";
    EXPECT_EQ(std::filesystem::path(first.store).filename().string(), copy);
    // The copy lies one folder below the home, hence two parent steps: home, then data, then the
    // file.
    EXPECT_EQ(std::filesystem::path(first.store).parent_path().parent_path(), home_)
        << "the sky reads " << first.store << ", not this home's working copy";
    {
        // Opened only after the run is over, so the changes are read from the file itself and not
        // from the app's objects. The block closes it before the second start opens the same file.
        Morvane::Sky::SQLiteSkyObjectsDB written(first.store);
        EXPECT_TRUE(written.GetStar(kNewStar)) << "the served star was not written to the working copy";
        EXPECT_FALSE(written.GetConstellation(kLeo)) << "the removed constellation is still in the working copy";
    }

    // Nothing more to wait for: the changes must come from the file at loading, so a settled sky
    // is enough.
    const Seen second = Start("second.png", [] { return true; });
    ASSERT_TRUE(second.up);
    EXPECT_EQ(second.store, first.store);
    EXPECT_TRUE(second.star);
    EXPECT_FALSE(second.leo);
    EXPECT_FALSE(second.leoDrawn);
    // The star is none of the prepared buffers' and goes to the first additional one.
    EXPECT_GE(second.starBuffer, 9) << "the star field holds no place for the served star";
    ASSERT_TRUE(second.starInFront) << "the served star is behind the view";
    // The limits are 160 and 300 pixels from the centre. The ring of 14 then stays inside the
    // picture, as 160 + 14 is below 180, and no sample is clamped.
    ASSERT_LT(std::fabs(second.starX), kWidth / 2 - 20);
    ASSERT_LT(std::fabs(second.starY), kHeight / 2 - 20);
    const Light light = LightAt("second.png", second.starX, second.starY, 14);
    // Over a background of 30, the brightest pixel must exceed 230.
    EXPECT_GT(light.at, light.around + 200)
        << "no star drawn at (" << second.starX << ", " << second.starY << ") from the centre: light " << light.at
        << " against " << light.around << " around";
}

TEST_F(CatalogueUpdateRun, ACopyOfTheWrongSizeIsRefusedAndTheSkyReadsThePackagedCatalogue) {
    // Halves the fresh copy, then runs the ordinary check with the full expected size. For a size
    // of 1000 the file holds 500 bytes while the check still looks for 1000. It is set before
    // Start because the copy is made during the start.
    Morvane::Sky::SQLiteSkyObjectsDB::copyCheck = [](const std::string& path, std::int64_t size) {
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size / 2));
        return Morvane::Sky::SQLiteLogHelper::CheckCopiedDbFile("SQLiteSkyObjectsDB", path, size);
    };
    const Seen seen = Start("short.png", [] { return true; });
    ASSERT_TRUE(seen.up) << "the sky did not fall back to the packaged catalogue";
    EXPECT_EQ(std::filesystem::path(seen.store),
              std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite");
    EXPECT_TRUE(seen.leo);
    EXPECT_FALSE(seen.star) << "the packaged catalogue took the server's changes";
    // rfind with position 0 can match only at the beginning of the name, so 0 means a file with
    // that prefix and anything else means another file.
    for (const auto& entry : std::filesystem::directory_iterator(home_ / "data"))
        EXPECT_NE(entry.path().filename().string().rfind("sky_objects", 0), 0u) << entry.path() << " was kept";
}
