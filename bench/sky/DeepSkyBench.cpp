/*
 * Times frames of two scene layers with no window: the deep-sky catalogue under a fixed camera,
 * and meteor streaks at a set limit. The first benchmark fills its layer with catalogue objects
 * and gives it a context that answers from the camera rig and from a table of directions. That
 * table is filled as the objects are made and must cover their ids before the first Update. The
 * second steps a whole player over a fake meteor sky. Both do their building and warm-up ahead of
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include "app/Objects/Meteors/MeteorLight.h"
#include "app/Objects/Meteors/MeteorTypes.h"
#include "app/Objects/Meteors/MeteorsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/DSO/DSOScript.h"
#include "sky/Objects/DSO/DeepSkyTypes.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/app/Objects/Meteors/FakeMeteorSky.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace Morvane;

// The deep-sky layer's view of a sky camera at a fixed place: each object's
// direction from its catalogue place, the rig's own cone, visibility and size.
class BenchDeepSkyContext : public Sky::IDeepSkyContext {
public:
    Noctilo::SkyViewerScript* viewer = nullptr;
    // Position indexes this directly with no bounds check, so an object may be asked about only
    // once its slot is filled. Ids that belong to no object leave default vectors in between.
    std::vector<MathLib::Vector3D> directions; // by object id
    double Jd() const override { return 2461041.5; }
    bool IsInfoMode() const override { return false; }
    float InfoFade() const override { return 1; }
    bool IsBusy(const Sky::SkyObject&) const override { return false; }
    std::string MainTag(const Sky::SkyObject& o) const override { return "dso" + std::to_string(o.id()); }
    const Sky::IDSOInfoProvider* InfoProvider() const override { return nullptr; }
    // The date is ignored: directions stay at their catalogue places, so each pass works on the
    // same sky.
    MathLib::Vector3D Position(Sky::SkyObject& o, double) override { return directions[o.id()]; }
    bool GetFastVisibility(Sky::SkyObject& o, double jd) override { return viewer->GetFastVisibility(Position(o, jd)); }
    bool IsVisible(Sky::SkyObject& o, double jd) override {
        return viewer->GetVisibility(Position(o, jd), PixelSize(o, jd));
    }
    double PixelSize(Sky::SkyObject& o, double) override {
        // Half the angular diameter, taken in degrees, becomes a radius at distance 1: a diameter
        // of 1 degree gives tan(0.5 degrees) = 0.0087. The cast is unchecked and relies on the
        // layer holding nothing but DeepSpaceObject.
        const double r = std::tan(static_cast<Sky::DeepSpaceObject&>(o).AngularDiameter() / 2.0 * 3.14159265 / 180.0);
        return Sky::SkyUtils::PixelSizeByRadius(viewer->Height(), viewer->Tan(), r, 1.0);
    }
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& d, bool f) const override {
        return viewer->AstroToScene(d, f, true);
    }
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& q, bool f) const override {
        return viewer->AstroToScene(q, f);
    }
    MathLib::QuaternionD ViewerRotation() const override { return viewer->Rotation(); }
    double ViewerHeight() const override { return viewer->Height(); }
    double ViewerTan() const override { return viewer->Tan(); }
    double UniversalFieldOfView() const override { return viewer->UniversalFieldOfView(); }
    float PixelScale() const override { return 1.5f; }
    void UpdateMatrix(Engine::Matrix4x4& out, const Engine::Matrix4x4& m, double, double) const override {
        // Read from right to left: m is applied first, then the star camera's view, then its
        // projection. The two doubles play no part.
        out = viewer->StarProjection() * viewer->StarWorldToCamera() * m;
    }
    bool ProjectionHighQuality() const override { return true; }
    Engine::Color ObjectColor() const override { return Engine::Color(0.75f, 0.85f, 1, 1); }
    float MinStarRadius() const override { return 6; }
    int Quality() const override { return 3; }
    // The three loaders drop their callbacks uncalled and return no handle, so no texture or mesh
    // arrives through the context and no loading enters the timing.
    std::shared_ptr<ICancelable> LoadTexture(const std::string&, Loaded<Engine::Texture>) override { return nullptr; }
    std::shared_ptr<ICancelable> LoadMesh(const std::string&, Loaded<Engine::Mesh>) override { return nullptr; }
    std::shared_ptr<ICancelable> LoadMeshAndMaterial(
        const std::string&, const std::string&, const std::string&, const std::string&,
        std::function<void(std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Material>)>) override {
        return nullptr;
    }
};

// The whole deep-sky catalogue through the layer pass, looking at the Virgo cluster of galaxies.
void BM_DeepSkyLayerPass(benchmark::State& state) {
    const std::string path = NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("no generated catalogue");
        return;
    }
    Sky::SQLiteSkyObjectsDB db(path);
    Sky::SkyObjectsDataProvider provider(db);
    Engine::HeadlessPlayer player;
    Engine::Screen::SetSize(1920, 1080);
    Sky::DeepSkyTypes::Register();
    auto* rig = Engine::SceneObject::Create("SkyViewer");
    auto* viewer = rig->AddComponent<Noctilo::SkyViewerScript>();
    viewer->SetUniversalFieldOfView(static_cast<double>(state.range(0)));
    // Right ascension is in hours: 12.45 is 12 h 27 min. The second direction, the celestial pole,
    // serves as up, so this form does not suit a view aimed at the pole itself.
    viewer->SetRotation(MathLib::QuaternionD::LookRotation(Sky::SkyUtils::RaDecToWorld(12.45, 12.7),
                                                           Sky::SkyUtils::RaDecToWorld(0.0, 90.0)));
    auto context = std::make_shared<BenchDeepSkyContext>();
    context->viewer = viewer;
    auto* layer = Engine::SceneObject::Create("DeepSpaceObjects")->AddComponent<Sky::DSOScript>();
    layer->Context = context;
    // A record for which Create gives null is left out of both the table and the layer, so the
    // "objects" counter can be lower than the number of records.
    for (const auto& record : provider.Get<Sky::Data::DeepSpace>(Sky::SkyObjectType::DeepSpace))
        if (auto dso = Sky::DeepSpaceObject::Create(record)) {
            // Ids may come in any order and with gaps: id 41 arriving at a table of 10 grows it to
            // 42 slots.
            if (static_cast<size_t>(dso->id()) >= context->directions.size()) context->directions.resize(dso->id() + 1);
            context->directions[dso->id()] = Sky::SkyUtils::RaDecToWorld(double(dso->ra()), double(dso->dec()));
            // Moved last, because the lines above still read id, ra and dec through dso.
            layer->Objects.push_back(std::move(dso));
        }
    layer->Update(); // the scene objects of the view are built outside the timing
    player.Steps(2);
    // Update is called directly, so the rest of a player step stays out of the time.
    for (auto _ : state) layer->Update();
    state.counters["objects"] = static_cast<double>(layer->Objects.size());
    state.counters["scene_objects"] = static_cast<double>(layer->SceneObjectCount());
}
// The argument is the field of view, giving one wide and one narrow run over the same objects.
BENCHMARK(BM_DeepSkyLayerPass)->Arg(90)->Arg(10)->Unit(benchmark::kMicrosecond);

// A full Perseid peak: the layer at its limit of streaks with a bright meteor, one frame of
// the layer and of every streak's placement.
void BM_PerseidPeakStreaks(benchmark::State& state) {
    Engine::HeadlessPlayer player;
    Noctilo::MeteorTypes::Register();
    // A fixed seed starts the same random sequence each time the function is entered, which keeps
    // runs comparable.
    Engine::Random::InitState(812);
    auto sky = std::make_shared<TestSupport::FakeMeteorSky>();
    sky->showers.push_back(TestSupport::MakeShower(14, 197, 223, 235));
    auto* layer = Engine::SceneObject::Create("Meteors")->AddComponent<Noctilo::MeteorsScript>();
    layer->simpleMeteorLightTemplate = Engine::Template::Load(Noctilo::MeteorTypes::kSimpleTemplate);
    layer->bigMeteorLightTemplate = Engine::Template::Load(Noctilo::MeteorTypes::kBigTemplate);
    layer->limit = static_cast<int>(state.range(0));
    layer->maxAngleSimpleMeteor = 40;
    layer->Sky = sky;
    // Gives streaks time to gather, so that the loop does not measure an empty layer filling up.
    player.Steps(120);
    for (auto _ : state) player.Step(1.0 / 60.0);
    // Taken after the loop: the number of streaks at the last frame, to hold against the limit of
    // 12 or 60.
    state.counters["streaks"] = static_cast<double>(layer->LightsOf(sky->showers[0].get())->size());
}
BENCHMARK(BM_PerseidPeakStreaks)->Arg(12)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
