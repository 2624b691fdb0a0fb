/*
 * Connects up to three sky layers to the running scene. Start gathers the shared parts (camera
 * rig, clock, navigator, catalogue) into one local Scene, then builds a separate context for each
 * layer that is assigned. A layer without a reference is skipped and does not hold back the
 * others. Objects and showers are loaded before the layer receives its context.
 */
#include "app/Objects/DSO/SkyLayerBinding.h"

#include "app/Objects/DSO/DeepSkyContext.h"
#include "app/Objects/DSO/MilkyWaySky.h"
#include "app/Objects/Meteors/MeteorSky.h"
#include "app/Objects/Meteors/MeteorsScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/MilkyWay/GalaScript.h"
#include "sky/Objects/DSO/DSOInfoProvider.h"
#include "sky/Objects/DSO/DSOScript.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Info/InfoDeepSpaceObject.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/TimeProvider.h"

namespace Morvane::Noctilo {

namespace {

// Read once for the whole run, as the information screens read it too.
const Sky::IDSOInfoProvider* InfoProvider() {
    // An already registered provider wins, and the one built here serves only when there is none.
    // The static pointer keeps it alive for the rest of the run, which matters because
    // DeepSkyContext stores the returned pointer without owning it.
    if (auto* registered = ServiceInitializer::Instance<Sky::IDSOInfoProvider>()) return registered;
    static std::shared_ptr<Sky::DSOInfoProvider> provider = std::make_shared<Sky::DSOInfoProvider>();
    ServiceInitializer::RegisterInstance<Sky::IDSOInfoProvider>(
        std::static_pointer_cast<Sky::IDSOInfoProvider>(provider));
    return provider.get();
}

// Plain pointers here are borrowed; only the navigator shares ownership. The deep-sky context
// copies the clock pointer and outlives Start, so the clock must outlive that context.
struct Scene {
    Sky::DSOScript* deepSky = nullptr;
    MeteorsScript* meteors = nullptr;
    Sky::GalaScript* gala = nullptr;
    SkyViewerScript* viewer = nullptr;
    const Sky::ITimeProvider* time = nullptr;
    std::shared_ptr<Sky::INavigator> navigator;
    Sky::SkyObjectsDataProvider* catalogue = nullptr;
};

} // namespace

void SkyLayerBinding::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkyLayerBinding>("Morvane.Noctilo.SkyLayerBinding")
        .Field("deepSky", &SkyLayerBinding::deepSky)
        .Field("meteors", &SkyLayerBinding::meteors)
        .Field("gala", &SkyLayerBinding::gala)
        .Field("viewer", &SkyLayerBinding::viewer);
}

void SkyLayerBinding::Start() {
    // The core is looked up on this same object. Without it the clock is null, yet the layers
    // still get their contexts.
    auto* core = GetComponent<DezOdir>();
    const Scene scene{deepSky.get(),
                      meteors.get(),
                      gala.get(),
                      viewer.get(),
                      core ? core->TimeProvider() : nullptr,
                      DezOdir::navigator,
                      Sky::SolarConstructor::DataProvider()};
    if (scene.deepSky) {
        auto context = std::make_shared<DeepSkyContext>();
        context->viewer = scene.viewer;
        context->time = scene.time;
        context->navigator = scene.navigator;
        context->provider = InfoProvider();
        // Clearing comes before the catalogue check, so a second Start does not double the
        // objects, and a missing catalogue leaves the layer empty.
        scene.deepSky->Objects.clear();
        if (scene.catalogue)
            for (const auto& record : scene.catalogue->Get<Sky::Data::DeepSpace>(Sky::SkyObjectType::DeepSpace)) {
                auto dso = Sky::DeepSpaceObject::Create(record);
                if (!dso) continue;
                // The tag must be stored before the push below, since the move leaves dso empty.
                // Records that Create turns down get neither an object nor a tag.
                context->mainTags[dso->id()] = Sky::InfoDeepSpaceObject(*record, scene.catalogue).MainTag();
                scene.deepSky->Objects.push_back(std::move(dso));
            }
        scene.deepSky->Context = context;
    }
    if (scene.meteors) {
        auto sky = std::make_shared<MeteorSky>();
        sky->viewer = scene.viewer;
        sky->time = scene.time;
        sky->navigator = scene.navigator;
        // With no catalogue the meteor layer still receives its sky, just with an empty shower
        // list.
        if (scene.catalogue)
            for (const auto& record : scene.catalogue->Get<Sky::Data::MeteorShower>(Sky::SkyObjectType::MeteorShower))
                if (auto shower = Sky::Meteor::Create(record)) sky->showers.push_back(std::move(shower));
        scene.meteors->Sky = sky;
    }
    if (scene.gala) {
        auto sky = std::make_shared<MilkyWaySky>();
        sky->viewer = scene.viewer;
        scene.gala->Sky = sky;
    }
}

} // namespace Morvane::Noctilo
