#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Core/Geometry/Color.h"

namespace Morvane::Sky {

// The stand-in models the build packs into the planets content pack until real
// ones are downloaded: object templates (JSON trees) whose parts carry their
// own meshes (`TemplateModelPart`), in units of the body's radius and inside
// its unit sphere. Craft face +z with their panels along x; a lander and the
// ground patch stand on y = 0 with +y up, as a landed body's node is turned.
class PlaceholderModels {
public:
    // A box of a bus, a dish on +z and two solar panels along x.
    static nlohmann::json Orbiter(const std::string& name);
    // A smaller bus with a larger dish and short panels.
    static nlohmann::json Impactor(const std::string& name);
    // A descent stage on four legs with an ascent stage and a small dish on top.
    static nlohmann::json Lander(const std::string& name);
    // A flying saucer: a lens of a hull with a dome on top.
    static nlohmann::json Saucer(const std::string& name);
    // A round patch of gently rolling ground, a few craters in it, flat under the lander.
    static nlohmann::json GroundPatch(const std::string& name, const Engine::Color& ground);
    // The model for a mission's model tag: lander and impactor tags get theirs, any other the orbiter.
    static nlohmann::json ForModelTag(const std::string& tag);
    // The ground's colour under a body's landers: reddish for Mars, yellowish for Venus, orange
    // for Titan, grey for any other.
    static Engine::Color GroundColor(const std::string& bodyName);
};

} // namespace Morvane::Sky
