// The shipped app off screen against the loopback server: a start asks the
// server for the catalogue's changes and writes them into this version's
// working copy of the packaged catalogue; the next start reads that copy, so a
// star the server added is among the sky's objects and a constellation it
// removed is neither there nor drawn.
// A copy of the wrong size is refused, and the sky reads the packaged file.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Versions.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/DB/SkyObjects/SkyObjectsDB.h"
#include "sky/Objects/Base/IObjects.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Json;
using Morvane::ServiceInitializer;
using Morvane::Sky::SkyObjectType;

constexpr int kWidth = 360, kHeight = 640;
constexpr int kNewStar = 9000001; // above every catalogue id
constexpr int kLeo = 86;

class CatalogueUpdateRun : public AppTestSupport::InProcessAppTest {
protected:
    CatalogueUpdateRun() : InProcessAppTest("noctilo-catalogue-update") {
        server_ = TestSupport::ServerProcess::GraphQL();
        const Json star = {{"__typename", "Star"}, {"id", kNewStar},    {"name", "Nova Test"}, {"ra", 11.2},
                           {"dec", -5.0},          {"magnitude", -1.0}, {"bv", 0.2},           {"spectralType", "A0"}};
        const Json edges = Json::array(
            {{{"cursor", "c0"}, {"node", star}},
             {{"cursor", "c1"}, {"removed", true}, {"node", {{"__typename", "Constellation"}, {"id", kLeo}}}}});
        Control({{"reset", true}, {"set", {{"cacheControl", "no-store"}, {"sky", {{"edges", edges}}}}}});
        auto base = std::make_shared<QuizFeedSupport::TestStates>();
        base->url = server_->Url("");
        Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));
        WriteServers("main = " + server_->Url("") + "\n");
    }
    ~CatalogueUpdateRun() override { Morvane::Sky::SQLiteSkyObjectsDB::copyCheck = nullptr; }
    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    int FeedRequests() {
        int n = 0;
        for (const auto& op : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (op["operationName"] == "GetSkyObjectsChangesFeed") ++n;
        return n;
    }

    // What a start shows once its sky is up.
    struct Seen {
        bool up = false, star = false, leo = false, leoDrawn = false;
        std::string store; // the file the sky reads
    };
    Seen Start(const std::string& picture, const std::function<bool()>& until) {
        Seen seen;
        {
            Engine::HeadlessPlayer player;
            EXPECT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
            auto* node = Engine::SceneObject::Create("CatalogueScript");
            Engine::Object::DontDestroyOnLoad(node);
            int upAt = 0, frames = 0;
            node->AddComponent<FrameScript>()->step = [&](int frame) {
                frames = frame;
                auto* objects = ServiceInitializer::Instance<Morvane::Sky::IObjects>();
                if (!objects || !objects->Sun()) return;
                if (!upAt) upAt = frame;
                seen.up = true;
                seen.star = objects->SkyObject(SkyObjectType::Star, kNewStar) != nullptr;
                seen.leo = objects->SkyObject(SkyObjectType::Constellation, kLeo) != nullptr;
                seen.leoDrawn = false;
                for (auto* c : Engine::SceneObject::FindObjectsOfType<Morvane::Noctilo::ConstellationSceneObject>())
                    if (c->SkyObject() && c->SkyObject()->id() == kLeo) seen.leoDrawn = true;
                const auto* store =
                    dynamic_cast<Morvane::Sky::SQLiteSkyObjectsDB*>(&Morvane::Sky::SkyObjectsDB::Instance());
                if (store) seen.store = store->DbPath();
            };
            EXPECT_TRUE(RunUntil(
                player, kWidth, kHeight, 10, [&] { return upAt && frames > upAt + 5 && until(); }, picture));
        }
        // The run's scene goes with its player; then what the process keeps between starts.
        ForgetRun();
        return seen;
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
};

} // namespace

TEST_F(CatalogueUpdateRun, ServedChangesReachTheWorkingCopyAndTheNextStartsSky) {
    const std::string copy =
        Morvane::Sky::SQLiteSkyObjectsDB::CombineDbFilename(Morvane::Versions::Version().ToString());
    const Seen first = Start("first.png", [&] { return FeedRequests() >= 1; });
    ASSERT_TRUE(first.up) << "the sky never came up";
    EXPECT_EQ(std::filesystem::path(first.store).filename().string(), copy);
    EXPECT_EQ(std::filesystem::path(first.store).parent_path().parent_path(), home_)
        << "the sky reads " << first.store << ", not this home's working copy";
    {
        Morvane::Sky::SQLiteSkyObjectsDB written(first.store);
        EXPECT_TRUE(written.GetStar(kNewStar)) << "the served star was not written to the working copy";
        EXPECT_FALSE(written.GetConstellation(kLeo)) << "the removed constellation is still in the working copy";
    }

    const Seen second = Start("second.png", [] { return true; });
    ASSERT_TRUE(second.up);
    EXPECT_EQ(second.store, first.store);
    EXPECT_TRUE(second.star);
    EXPECT_FALSE(second.leo);
    EXPECT_FALSE(second.leoDrawn);
}

TEST_F(CatalogueUpdateRun, ACopyOfTheWrongSizeIsRefusedAndTheSkyReadsThePackagedCatalogue) {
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
    for (const auto& entry : std::filesystem::directory_iterator(home_ / "data"))
        EXPECT_NE(entry.path().filename().string().rfind("sky_objects", 0), 0u) << entry.path() << " was kept";
}
