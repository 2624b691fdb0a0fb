#pragma once
// The real Sun, Moon and planets of the generated catalogue seen from Berlin,
// handed to the picture surfaces through their hooks; style colours answer a
// colour made from the key, so each row shows which key it read.
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/support/SolarBodiesById.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace PhotoTestSupport {

using namespace Morvane;
using namespace Morvane::Noctilo::VuvOved;

using Bodies = TestSupport::SolarBodiesById;

// A distinct colour per style key: its length and first letter.
inline Engine::Color KeyColor(const std::string& key) {
    const float a = static_cast<float>(key.size() % 10) / 10.0f, b = key.empty() ? 0 : (key[0] % 16) / 16.0f;
    return Engine::Color(a, b, 0.5f, 0.75f);
}

class PhotoSky : public ::testing::Test {
protected:
    static constexpr double kBerlinLat = 52.52, kBerlinLon = 13.405;
    void SetUp() override {
        const auto file = std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        db_ = std::make_unique<Sky::SQLiteSkyObjectsDB>(file.string());
        provider_ = std::make_unique<Sky::SkyObjectsDataProvider>(*db_);
        Sky::SolarConstructor::SetDataProvider(provider_.get());
        const auto created = Sky::SolarConstructor::Detached::CreatePlanetObjects();
        ASSERT_TRUE(created.has_value());
        for (const auto& b : *created) bodies.byId[b->id()] = b;
        auto location = std::make_shared<const LocationService::Location>(kBerlinLat, kBerlinLon, 0.0);
        navigator = std::make_shared<Sky::PlanetNavigator>(bodies.byId.at(3), location);
        auto& hooks = VuvOvedPhotoSky::Hooks();
        hooks.objects = [this] { return &bodies; };
        hooks.navigator = [this] { return navigator; };
        hooks.mainTag = [](const Sky::SolarObject& o) { return o.name; };
        hooks.color = KeyColor;
    }
    void TearDown() override {
        VuvOvedPhotoSky::Hooks() = VuvOvedPhotoSky();
        Sky::SolarConstructor::SetDataProvider(nullptr);
    }

    Bodies bodies;
    std::shared_ptr<Sky::PlanetNavigator> navigator;

private:
    std::unique_ptr<Sky::SQLiteSkyObjectsDB> db_;
    std::unique_ptr<Sky::SkyObjectsDataProvider> provider_;
};

} // namespace PhotoTestSupport
