/*
 * Picks by distance the set of materials, fog colour bias and viewer height for a place, then
 * loads the materials and hands them to the sky atmosphere. For only builds a value and touches no
 * scene object, so nothing on screen changes until ApplyTo runs.
 */
#include "app/Interface/HorizonLook.h"

#include "app/Objects/Sky/SkyAtmosphere.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Noctilo {

HorizonLook HorizonLook::For(const LocationService::Location& place) {
    using LocationService::Location;
    const Location pelmo(kPelmoLatitude, kPelmoLongitude, 0, Location::Type::User);
    HorizonLook look;
    // The test is strict, so a place exactly 500000 m from the centre still gets the ordinary set.
    if (Location::Distance(place, pelmo) < kPelmoRadiusMetres) {
        look = {"Materials/HorizontPelmo", "Materials/HorizontMirrorPelmo", "Materials/WaterPelmo", 0.75f, 1.0f, true};
    } else {
        look = {"Materials/Horizont", "Materials/HorizontMirror", "Materials/Water", 0.5f, 0.75f, false};
    }
    return look;
}

void HorizonLook::ApplyTo(SkyAtmosphere& ground) const {
    const auto give = [](Engine::MeshRenderer* object, const std::string& path) {
        // An object the atmosphere does not have is skipped before its material is loaded.
        if (!object) return;
        auto material = Engine::Resources::Load<Engine::Material>(path);
        if (!material) Engine::Debug::LogError("HorizonLook.ApplyTo: no material " + path);
        object->SetSharedMaterial(material);
    };
    give(ground.HorizonReflection(), mirror);
    give(ground.Horizon(), horizon);
    give(ground.Water(), water);
    ground.fogColorBias = fogColorBias;
    ground.viewerHeight = viewerHeight;
}

} // namespace Morvane::Noctilo
