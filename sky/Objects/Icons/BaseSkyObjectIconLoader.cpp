/*
 * Turns a live sky object into a small texture of its own. The object's class picks a folder and a
 * way to find the file: by tags, by name, by a satellite's model id, by a star's spectral letter,
 * or one fixed picture for the kind. Candidates go through the single-file LoadTexture, where null
 * means try the next one if there is one, and the first hit is copied and named for the caller.
 * The only state held is the source of the tags' provider, so each call looks everything up again.
 */
#include "sky/Objects/Icons/BaseSkyObjectIconLoader.h"

#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/UFOSolarObject.h"
#include "sky/Objects/Stars/Star.h"

namespace Morvane::Sky {

void BaseSkyObjectIconLoader::RegisterServiceClass() {
    // Building the loader does not need the information service yet: the inner lambda asks for it
    // only at a tag lookup.
    ServiceFactory::RegisterPlain<ISkyObjectIconLoader>(ServiceClassName, [] {
        return std::shared_ptr<ISkyObjectIconLoader>(std::make_shared<BaseSkyObjectIconLoader>(
            InfoSource([] { return ServiceInitializer::Instance<ISkyObjectsInfoProvider>(); })));
    });
}

// No lookup retries without the postfix, so a picture missing under its "@2x" name counts as
// missing on such screens.
std::string BaseSkyObjectIconLoader::ScalePostfix() const { return Utils::PixelScale(1) >= 2 ? "@2x" : ""; }

std::shared_ptr<Engine::Texture2D> BaseSkyObjectIconLoader::LoadTexture(const std::string& subfolder,
                                                                        const std::string& assetName) {
    return Engine::Resources::Load<Engine::Texture2D>(BasePath() + "/" + subfolder + "/" + assetName);
}

std::shared_ptr<Engine::Texture2D> BaseSkyObjectIconLoader::LoadTexture(const std::string& subfolder,
                                                                        const std::vector<std::string>* tags,
                                                                        const std::string& postfix) {
    if (!tags) return nullptr;
    // Tag order decides: the first tag with a file wins, even if later tags have one too.
    for (const auto& tag : *tags)
        if (auto texture = LoadTexture(subfolder, tag + postfix)) return texture;
    return nullptr;
}

std::shared_ptr<Engine::Texture2D> BaseSkyObjectIconLoader::Icon(SkyObject* skyObject) {
    if (!skyObject) return nullptr;
    auto shared = GetIconTexture(*skyObject);
    if (!shared) return nullptr;
    // The loaded texture is the resource cache's, shared by every object of its kind: the
    // caller gets its own copy to carry the object's name.
    auto texture = std::make_shared<Engine::Texture2D>(*shared);
    texture->name = ToString(skyObject->type()) + "_" + std::to_string(skyObject->id());
    return texture;
}

std::shared_ptr<Engine::Texture2D> BaseSkyObjectIconLoader::ByTags(SkyObject& skyObject, const std::string& subfolder,
                                                                   const std::string& fallback) {
    const std::string p = ScalePostfix();
    // An unset source, a null provider and an absent tag list all fall through to the fallback.
    // The shared list in tags stays alive while its raw pointer is walked.
    if (auto* info = infoSource_ ? infoSource_() : nullptr)
        if (auto tags = info->GetTags({skyObject.type(), skyObject.id()}))
            if (auto texture = LoadTexture(subfolder, tags.get(), p)) return texture;
    // Emptiness is tested before the postfix is added, since afterwards the name could be just
    // "@2x".
    return fallback.empty() ? nullptr : LoadTexture(subfolder, fallback + p);
}

std::shared_ptr<Engine::Texture2D> BaseSkyObjectIconLoader::SatelliteIcon(const std::optional<std::string>& modelId) {
    const std::string p = ScalePostfix();
    // A model id without a picture of its own ends at Default, the same as no model id.
    if (modelId && !modelId->empty())
        if (auto texture = LoadTexture("Satellites", *modelId + p)) return texture;
    return LoadTexture("Satellites", "Default" + p);
}

std::shared_ptr<Engine::Texture2D> BaseSkyObjectIconLoader::GetIconTexture(SkyObject& o) {
    const std::string p = ScalePostfix();
    if (dynamic_cast<AsteroidSolarObject*>(&o)) return ByTags(o, "Asteroids", "Asteroid");
    if (dynamic_cast<CometSolarObject*>(&o)) return LoadTexture("Other", "Comet" + p);
    if (dynamic_cast<Constellation*>(&o)) return ByTags(o, "Constellations", "");
    if (dynamic_cast<DeepSpaceObject*>(&o)) return ByTags(o, "DSO", "");
    if (dynamic_cast<DwarfSolarObject*>(&o)) return ByTags(o, "Dwarfs", "Dwarf");
    if (dynamic_cast<Meteor*>(&o)) return LoadTexture("Other", "MeteorShower" + p);
    // The file is named after the object and has no generic fallback, so changing the name without
    // the file loses the icon.
    if (dynamic_cast<PlanetSolarObject*>(&o)) return LoadTexture("Planets", o.name + p);
    if (dynamic_cast<Santa*>(&o)) return LoadTexture("UFOs", o.name + p);
    // A satellite is also a mission object: asked first, it gets its own icon.
    if (auto* satellite = dynamic_cast<Satellite*>(&o))
        return SatelliteIcon(satellite->ModelId.empty() ? std::nullopt
                                                        : std::optional<std::string>(satellite->ModelId));
    if (dynamic_cast<MissionSolarObject*>(&o)) return LoadTexture("Missions", o.name + p);
    if (auto* star = dynamic_cast<Star*>(&o)) {
        // Spectral type "G2V" on a scale 2 screen asks for Stars/Star_G@2x, then for Stars/Star@2x
        // if that is missing.
        if (!star->spectralType.empty())
            if (auto texture = LoadTexture("Stars", "Star_" + star->spectralType.substr(0, 1) + p)) return texture;
        return LoadTexture("Stars", "Star" + p);
    }
    if (dynamic_cast<UFOSolarObject*>(&o)) return LoadTexture("UFOs", o.name + p);
    if (dynamic_cast<SatelliteGroup*>(&o)) return LoadTexture("SatelliteGroup", o.name + p);
    return nullptr;
}

} // namespace Morvane::Sky
